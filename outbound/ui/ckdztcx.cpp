/*
 * Gives the shared batch window the outbound note's batch descriptor.
 */
#include "outbound/ui/ckdztcx.h"

#include "outbound/ui/OutboundLists.h"

TFormckdztcx::TFormckdztcx(QWidget* parent) : TMdiChild(OutboundBatchKind(), parent) {}
