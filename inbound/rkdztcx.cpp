/*
 * Binds the batch window to the inbound note's batch kind.
 */
#include "inbound/rkdztcx.h"

#include "inbound/InboundLists.h"

TFormrkdztcx::TFormrkdztcx(QWidget* parent) : TMdiChild(InboundBatchKind(), parent) {}
