// Whose codes a document's party fields hold: a customer or a supplier.
#pragma once

#include <QString>

enum class PartyKind { Customer, Supplier };

// What is said when a party text or code names no customer or supplier.
inline QString NoPartyFoundMessage() { return QStringLiteral("没有查询到您需要的数据！"); }
