// The shipped templates of the outbound notes (sdgck*.rmf; goods codes and
// prices by variant) and of their returns (sdgck*t.rmf).
#pragma once

void RegisterOutboundTemplates();
