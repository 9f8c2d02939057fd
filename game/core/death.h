// How the player dies. Every trap, enemy and boss that kills the player
// calls one of these; each ends the player entity.
#pragma once

namespace bh {

class oPlayer;
class Entity;

void CrushDeath(oPlayer& p);    // crushing, cutting and shots
void BurnDeath(oPlayer& p);     // lava, flames, lasers
void FallDeath(oPlayer& p);     // out of the bottom of the room
void RestartDeath(oPlayer& p);  // the restart key

// The player's contact table: what touching `other` does to the player.
void PlayerContact(oPlayer& p, Entity& other);
// The kinds the player must listen to for PlayerContact.
void ListenForContacts(oPlayer& p);
// The fall check after the player's movement; true when the player died.
bool PlayerFallCheck(oPlayer& p);

}  // namespace bh
