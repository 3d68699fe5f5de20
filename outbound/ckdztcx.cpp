/*
 * Opens the batch window with the outbound note's batch descriptor.
 */
#include "outbound/ckdztcx.h"

#include "outbound/OutboundLists.h"

TFormckdztcx::TFormckdztcx(QWidget* parent) : TMdiChild(OutboundBatchKind(), parent) {}
