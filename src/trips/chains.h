#pragma once
// Operations on the trip chains of a trip window: new chain, new leg, copy and rename of a
// chain, leg reset, deletion and navigation. They work on the side's leg dataset and ask their
// questions through the session's Ui; the window refreshes its view and moves the focus.
namespace vorn::trips {

class TripSession;

// True when the side's leg table holds no leg; then it tells the user to make a chain first
// and moves the focus to "Ny turkæde".
bool NoTourDefined(TripSession &s);

// "Ny turkæde": asks the chain's name and its persons (freight: tonnes) and inserts leg 1 of
// chain (highest chain number + 1). Cancel leaves the table and the current leg as they were.
// True when the chain was made; its leg is then current.
bool NewTripChain(TripSession &s);

// "Ny deltur": a leg after the last leg of the current leg's chain, starting where that leg
// ended, carrying the chain's text and load. False when there is no current leg.
bool AppendLeg(TripSession &s);

// "Kopier kæde": copies every leg of the current chain, all fields but Turnr, under the highest
// chain number + 1. Passenger: the first copied leg becomes current, freight: the last. Returns
// the new chain number, 0 when there was nothing to copy.
int CopyChain(TripSession &s);

// "...": asks a new text for the current chain and writes it into all its legs, then returns to
// the leg shown before. The passenger side first runs the no-chain test. True when renamed.
bool RenameChain(TripSession &s);

// Clears the current leg from field position k to the last one, keeping the chain's load,
// Trip_ID and Kaede_txt; Trip_txt becomes empty and the passenger Anv_ flags False. The key is
// never cleared (k below 2 counts as 2). Freight: the leg is posted and the trip view refreshed;
// passenger: the caller posts.
void ResetLeg(TripSession &s, int k);

// "Nulstil deltur": passenger from position 4 (the From place stays), posted and the view
// refreshed; freight from position 2 (the From place is cleared too).
void ResetCurrentLeg(TripSession &s);

// "Slet deltur": deletes the current leg without asking; nothing is renumbered. False when the
// table holds no leg.
bool DeleteLeg(TripSession &s);

// "Første", "Forrige", "Næste", "Sidste" over all legs of the table in key order.
enum class NavMove { First, Prior, Next, Last };
void NavigateTure(TripSession &s, NavMove move);

// The longest chain and leg text (Kaede_txt, Text 20).
inline constexpr int ChainTextLength = 20;

} // namespace vorn::trips
