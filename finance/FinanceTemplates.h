// The shipped templates of the finance prints: the goods statements
// (sdgdz.rmf, sdgdzr.rmf), the money vouchers (stpt.rmf, stptf.rmf) and the
// account statements (sdgck2w_dz.rmf, sdgck2w_dzf.rmf).
#pragma once

void RegisterFinanceTemplates();
