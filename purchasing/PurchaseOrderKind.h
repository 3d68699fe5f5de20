// The purchase order as a kind of the document-editor family: tables
// dd_cghzb/dd_cgmxb/dd_cgmxbls, "CG" numbers in cgdh, the supplier in the
// party columns, the source sales order in ddbh, the sdgcg templates.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& PurchaseOrderKind();
