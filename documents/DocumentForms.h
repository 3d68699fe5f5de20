// The printed forms that document kinds of several subsystems share: a goods
// document with a customer (the sales order's layout: orders, outbound notes
// and their returns) and with a supplier (purchase orders, inbound notes and
// their returns). A kind's subsystem names its title, number and date and
// registers its files.
#pragma once

#include <QString>

#include "shell/common/ReportTemplates.h"

DocumentFamily CustomerDocumentForm(const QString& title, const QString& numberCaption,
                                    const QString& dateCaption);
DocumentFamily SupplierDocumentForm(const QString& title, const QString& numberCaption,
                                    const QString& dateCaption);

// Inserts column before the remark, the last column.
void InsertBeforeRemark(DocumentFamily& family, const FormColumn& column);
