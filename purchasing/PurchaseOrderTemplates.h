// The shipped templates of the purchase-order prints (sdgcg*.rmf).
#pragma once

void RegisterPurchaseOrderTemplates();
