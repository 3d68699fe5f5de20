/*
 * Binds the batch window to the inbound note's batch kind.
 */
#include "inbound/ui/rkdztcx.h"

#include "inbound/ui/InboundLists.h"

TFormrkdztcx::TFormrkdztcx(QWidget* parent) : TMdiChild(InboundBatchKind(), parent) {}
