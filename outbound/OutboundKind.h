// The outbound note as a kind of the document-editor family.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& OutboundKind();
