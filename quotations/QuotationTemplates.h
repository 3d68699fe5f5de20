// The shipped templates of the quotations (sdgbj*.rmf) and contracts (sdght*.rmf).
#pragma once

void RegisterQuotationTemplates();
