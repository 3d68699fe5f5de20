/*
 * Runs the line-query skeleton on OutboundLineQuery(); the class overrides nothing.
 */
#include "queries/ui/ckmxcx.h"

TFormckmxcx::TFormckmxcx(QWidget* parent) : TMdiChild(OutboundLineQuery(), parent) {}
