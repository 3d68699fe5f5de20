// The voucher of one money entry: the one-row print buffer x_hkdyb that the
// voucher templates (stpt.rmf receipts, stptf.rmf payments) print through the
// report bridge qkdst2_s.
#pragma once

#include <QString>

#include "platform/db/Connection.h"

// Replaces the buffer's row by the entry's voucher, in one transaction:
// drq the entry's date, dwmc the party's name, skfs, je the amount, jedx the
// amount in Chinese capital figures ("负" before a negative amount's words), zy,
// czy the printing operator's name (not the entry's czy), cn "", djh the entry
// number. False, the buffer unchanged, when no entry has that iid.
bool FillVoucher(Connection& conn, qint64 entryIid, const QString& operatorName);
