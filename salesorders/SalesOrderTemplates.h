// The shipped templates of the sales-order prints (sdgdd*.rmf).
#pragma once

void RegisterSalesOrderTemplates();
