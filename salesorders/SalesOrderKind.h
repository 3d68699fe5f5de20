// The sales order as a kind of the document-editor family: tables
// dd_hzb/dd_mxb/dd_mxbls, "DD" numbers, j_ddb prices, the sdgdd templates.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& SalesOrderKind();
