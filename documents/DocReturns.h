// Returns: a return kind names one stored note of another kind (its source
// document) and gives goods of it back. What every return kind shares: the
// save rules that keep the note's returned figures derived from the stored
// returns that name it, the one-return rule, and the source pick that takes
// a note's ticked lines.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;

// A return kind's editor made from its note kind's: the note's fields and
// grid with the quantity titled "退货数量", print kind 9 (nothing marked),
// no deleted-lines log, no price memory, no add buttons, no line import,
// export or delete-all, "后一张" ending at a number without stored lines,
// and `returns.note` naming the note kind. The kind sets its own number,
// tables, save rules, picker, message, templates and captions.
DocEditKind ReturnKindOf(const DocEditKind& note);

// The family save's rules of a return kind (returnKind returns its
// descriptor, whose `returns` names the note kind): the stock moved by
// direction x quantity, every line takes the header's note number, the
// one-return rule checked before anything is written, and the old and the
// new note re-derived (RelinkReturnedNote). The kind adds its lineColumns.
DocSaveRules ReturnSaveRules(const DocEditKind& (*returnKind)(), int direction);

// A return kind's template names: the note's stem by the paper layout, with
// "t" when the goods codes are printed and "wt" otherwise ("sdgrk2wt.rmf").
std::function<QString(const TGlobal&)> ReturnTemplates(const QString& stem);

// True when a stored return of the kind names the note (except: a return
// number that does not count, "" for none).
bool HasReturn(Connection& conn, const DocEditKind& returnKind, const QString& note,
               const QString& except = QString());

// Derives what the stored returns naming the note give back. On every line
// of the note: thsl, the returned quantity of its goods spread over the
// note's lines of those goods in entry order, each up to its own quantity and
// the rest on the last, and thje, that share at the returns' average price of
// the goods (0 where nothing of the goods came back). On its header: thsl and
// thje, the returns' totals, and with `profit` thllje, their quantities times
// price less the goods' purchase price of today. Then the note's own source
// (the note kind's relinkSource) when `relinksNoteSource`. A missing note
// changes nothing.
void RelinkReturnedNote(Connection& conn, const DocEditKind& returnKind, const QString& note);

// The source pick: refused (the kind's one-return message) when a return
// names the note; otherwise the ticked rows of noteLines (the note's lines a
// picker hands back) replace the scratch lines under the return's number,
// each with the note line's own values and the note as its source, and the
// note's header comes back as the return's fields (today's date, the return
// number, the note as the source).
DocHeader TakeReturnedLines(Connection& conn, const DocEditKind& returnKind, Query& noteLines,
                            const QString& note, const QString& number);

// The editor's header after a pick: what was typed (typed), each field the
// note fills (picked, from TakeReturnedLines) replaced by the note's, the
// note as the source; the date, the number and a typed remark stay as typed.
DocHeader PickedOverTyped(const DocHeader& picked, const DocHeader& typed);
// The editor's fields less those an earlier pick filled in (picked) that
// nobody changed since: what was typed.
DocHeader TypedSincePick(const DocHeader& fields, const DocHeader& picked);
