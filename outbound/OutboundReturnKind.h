// The outbound return as a kind of the document-editor family: goods back
// from a customer against one outbound note.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& OutboundReturnKind();
