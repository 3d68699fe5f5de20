/*
 * Runs the line-query skeleton on InboundLineQuery(), with no handlers of its own.
 */
#include "queries/ui/rkmxcx.h"

TFormrkmxcx::TFormrkmxcx(QWidget* parent) : TMdiChild(InboundLineQuery(), parent) {}
