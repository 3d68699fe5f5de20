// The shipped templates of the inbound notes (sdgrk*.rmf) and of their
// returns (sdgrk*t.rmf).
#pragma once

void RegisterInboundTemplates();
