// Marks a printed document "已打印" on its header, stored lines and scratch lines.
#pragma once

#include <QString>
#include <functional>

#include "platform/reportcore/ReportServices.h"

// Turns "未打印" into "已打印" for the document of that kind (TDocKind) and
// number: a confirmed print dialog marks the scratch lines, the stored lines
// and the header; the preview's own print step the header and the scratch
// lines. Rows with any other status keep it; kinds other than 1-6 change nothing.
void MarkDocPrinted(int kind, const QString& docNo, PrintStage stage);

// Marks ctx's document as a confirmed print does (with the preview's step
// when fromPreview) and calls startPrinter, in one transaction kept only when
// startPrinter returns true; returns what it returned.
bool MarkPrintedOnceStarted(const PrintContext& ctx, bool fromPreview,
                            const std::function<bool()>& startPrinter);

// The document an editor just named in PrintDocKind/PrintDocNo, for the report
// it prepares; prints that name no document prepare without a context.
PrintContext EditorPrintContext();
