// Whose codes a document's party fields hold: a customer or a supplier.
#pragma once

enum class PartyKind { Customer, Supplier };
