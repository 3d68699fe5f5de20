// The inbound return as a kind of the document-editor family: goods sent
// back to a supplier against one inbound note.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& InboundReturnKind();
