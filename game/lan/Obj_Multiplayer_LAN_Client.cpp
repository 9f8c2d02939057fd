#include "game/lan/Obj_Multiplayer_LAN_Client.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.h"
#include "game/base/save_file.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_wire.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_LAN_Client, "", -100, true);

namespace {

constexpr double kJoinerTextX = 200, kJoinerTextY = 200;
constexpr int kJoinerMaxPlayers = 4;
constexpr const char* kJoinerDeathSound = "S_SpikeDeath";

KindId joinerBoulderPuppet() {
    static const KindId k = lan::kindByName("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Client");
    return k;
}
KindId joinerBombPuppet() {
    static const KindId k = lan::kindByName("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Client");
    return k;
}

// The port as typed: the whole text a number from 1 to 65535.
bool readPortText(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

// Only a numeric IPv4 or IPv6 address: a name would have to be looked up,
// which blocks the game and may ask a server beyond the LAN.
bool numericHostAddress(const std::string& text) {
    in_addr a4{};
    in6_addr a6{};
    return inet_pton(AF_INET, text.c_str(), &a4) == 1 || inet_pton(AF_INET6, text.c_str(), &a6) == 1;
}

// The rooms a host may send its joiners to.
bool roomAHostMayOrder(const std::string& room) { return room == lan::kScoresRoom || lan::isGameRoom(room); }

}  // namespace

void Obj_Multiplayer_LAN_Client::onCreate() {
    setTimer(kNameTimer, kNameFrames);
    sendBuffer = ByteBuffer(lan::kSendBufferSize);
    IPAdress = game().system().textPrompt("What is the IP?", "");
    Port = game().system().textPrompt("What is the port", "8000");
    int port = 0;
    if (!readPortText(Port, port)) return failToConnect("the port is no number from 1 to 65535");
    if (!numericHostAddress(IPAdress)) return failToConnect("the address is no numeric IPv4 or IPv6 address");
    connectStarted = std::chrono::steady_clock::now();
    Socket = Network::of(game()).connect(IPAdress, port, this, kConnectMs, lan::streamLimits());
    if (Socket == kNoSocket) failToConnect("the connection could not be opened");
}

void Obj_Multiplayer_LAN_Client::endWith(const char* message) {
    if (ended) return;
    ended = true;
    game().system().messageBox(message);
    Network::of(game()).close(Socket);
    Socket = kNoSocket;
    connected = false;
    game().endProgram();
}

void Obj_Multiplayer_LAN_Client::failToConnect(const char* why) {
    if (ended) return;
    reportf(DiagLevel::Warning, "lan", "%s:%s: no connection: %s", IPAdress.c_str(), Port.c_str(), why);
    endWith(kConnectFailed);
}

void Obj_Multiplayer_LAN_Client::loseHost(const char* why) {
    if (ended) return;
    reportf(DiagLevel::Warning, "lan", "%s:%s: %s", IPAdress.c_str(), Port.c_str(), why);
    endWith(kHostLost);
}

void Obj_Multiplayer_LAN_Client::onTimer(int t) {
    if (t == kNameTimer) {
        CanCheckDis = true;
        SaveAccess save(game());
        name = lan::characterName(save.readReal("Characters", "Picked", 0));
    } else if (t == kStartTimer) {
        GameStart = true;
    }
}

void Obj_Multiplayer_LAN_Client::onUpdate() {
    if (ended) return;
    // A host with no slot closes the connection before it numbers the
    // joiner, which the system may report as a successful connect: only
    // the number makes the connect.
    if (!numbered) {
        const auto waited = std::chrono::steady_clock::now() - connectStarted;
        if (waited > std::chrono::milliseconds(kConnectMs)) failToConnect("no player number within 1000 ms");
        return;
    }
    if (CanCheckDis && sentName && Result <= 0) return loseHost("the host takes no more data");
    Scr_Multiplayer_LAN_Objects_Client();
    for (int k = 1; k <= kJoinerMaxPlayers; ++k) {
        if (k == IDPlayer) continue;  // its own player is simulated here
        const KindId kind = lan::puppetKindOf(k);
        Entity* p = kind == kNoKind ? nullptr : game().first(kind);
        if (!p) continue;
        const PlayerState& s = states[static_cast<size_t>(k)];
        lan::showState(*p, s.x, s.y, s.sprite, s.frame, s.xscale, s.yscale);
    }
}

void Obj_Multiplayer_LAN_Client::Scr_Multiplayer_LAN_Objects_Client() {
    if (Entity* b = joinerBoulderPuppet() == kNoKind ? nullptr : game().first(joinerBoulderPuppet())) {
        b->x = BoulderX;
        b->y = BoulderY;
    }
    if (Entity* b = joinerBombPuppet() == kNoKind ? nullptr : game().first(joinerBombPuppet())) {
        b->x = BombX;
        b->y = BombY;
    }
}

void Obj_Multiplayer_LAN_Client::onEndUpdate() {
    if (ended) return;
    if (connected) {
        lan::writeText(sendBuffer, lan::kCharacterName, name, lan::kMaxCharacterName);
        Result = double(sendToHost());
        sentName = true;
    }
    if (!RoomToGo.empty()) {
        const std::string room = RoomToGo;
        RoomToGo.clear();
        game().gotoRoom(room);
    }
    const NetTotals& t = Network::of(game()).totals();
    bytesSent = double(t.bytesSent);
    bytesReceived = double(t.bytesReceived);
}

size_t Obj_Multiplayer_LAN_Client::sendToHost() {
    if (Socket == kNoSocket || !connected) return 0;
    return Network::of(game()).send(Socket, sendBuffer.data(), sendBuffer.size());
}

PlaceholderFate Obj_Multiplayer_LAN_Client::placeholderFate(int k) const {
    const std::string& named = k >= 1 && k <= kJoinerMaxPlayers ? PlayerName[static_cast<size_t>(k)] : std::string();
    return lan::joinerFate(k, IDPlayer, named);
}

void Obj_Multiplayer_LAN_Client::sendOwnState(const lan::PlayerStateFields& s) {
    lan::writePlayerState(sendBuffer, lan::kPlayerState, s);
    sendToHost();
}

void Obj_Multiplayer_LAN_Client::ownCharacterDied() {
    ownDeathRoom = game().roomFirstFrame();
    lan::writeIdOnly(sendBuffer, lan::kDeathReport);
    sendToHost();
}

// ---------------------------------------------------------------- network

void Obj_Multiplayer_LAN_Client::onNetConnected(SocketId socket, bool ok) {
    if (socket != Socket) return;
    if (!ok) return failToConnect("nothing answered there");
    connected = true;
}

void Obj_Multiplayer_LAN_Client::onNetMessage(SocketId socket, const uint8_t* data, size_t size) {
    if (socket == Socket) Scr_Multiplayer_LAN_RecivedPacketClient(data, size);
}

// A host that ends, or a connection that breaks, is seen here as well as in
// the next send: either way the keep-alive failure. Before the number came
// it is a failed connect (a full host closes the connection at once).
void Obj_Multiplayer_LAN_Client::onNetDisconnect(SocketId socket) {
    if (socket != Socket) return;
    Socket = kNoSocket;
    connected = false;
    if (!numbered) failToConnect("the host closed the connection before it gave a player number");
    else loseHost("the host closed the connection");
}

void Obj_Multiplayer_LAN_Client::reportFault(const std::string& kindOfFault, const std::string& what) {
    if (!faultsReported.insert(kindOfFault).second) return;
    reportf(DiagLevel::Warning, "lan", "host %s:%s: %s", IPAdress.c_str(), Port.c_str(), what.c_str());
}

void Obj_Multiplayer_LAN_Client::storeState(int k, ByteReader& r, const char* message) {
    lan::PlayerStateFields f;
    if (!lan::readPlayerState(r, f)) {
        messagesDropped++;
        reportFault("state", std::string(message) + ": " + faultName(r.fault()) + "; dropped");
        return;
    }
    if (k == IDPlayer) return;  // its own player is simulated here
    PlayerState& s = states[static_cast<size_t>(k)];
    s.x = f.x;
    s.y = f.y;
    // Unknown names would each add a placeholder image and a warning.
    if (lan::isPlayerImage(f.sprite)) s.sprite = f.sprite;
    else reportFault("image", std::string(message) + ": '" + f.sprite + "' is no player image; the last one kept");
    s.frame = f.frame;
    // Only the facing travels: a host must not blow a puppet up.
    s.xscale = lan::facingSign(f.xscale);
    s.yscale = lan::facingSign(f.yscale);
}

void Obj_Multiplayer_LAN_Client::playerDied(int k) {
    if (k == 1) {
        const KindId kind = lan::puppetKindOf(1);
        if (Entity* p = kind == kNoKind ? nullptr : game().first(kind)) {
            lan::burstPuppet(*p);
            game().playSound(kJoinerDeathSound, 1, false);
        }
        return;
    }
    // The host echoes a joiner's own DeathReport to it too; its death has
    // had its blood and its sound already, so the echo brings none.
    const bool echo = k == IDPlayer && ownDeathRoom == game().roomFirstFrame();
    for (KindId kind : {lan::puppetKindOf(k), k == IDPlayer ? lan::ownKindOf(k) : kNoKind})
        if (Entity* p = kind == kNoKind ? nullptr : game().first(kind)) lan::burstPuppet(*p);
    if (!echo) game().playSound(kJoinerDeathSound, 1, false);
    if (k == IDPlayer) ownDeathRoom = game().roomFirstFrame();
}

void Obj_Multiplayer_LAN_Client::Scr_Multiplayer_LAN_RecivedPacketClient(const uint8_t* data, size_t size) {
    if (size == 0 || ended) return;
    ByteReader r(data, size);
    uint8_t id = 0;
    r.u8(id);
    auto dropped = [&](const char* kindOfFault, const std::string& what) {
        messagesDropped++;
        reportFault(kindOfFault, what);
    };
    switch (id) {
        case lan::kPlayerNumber: {
            int n = 0;
            if (!lan::readByte(r, n)) return dropped("number", "PlayerNumber: cut short; dropped");
            // The number counts once, and only as a joiner's number.
            if (numbered) return dropped("number again", "a second PlayerNumber; ignored");
            if (n < 2 || n > kJoinerMaxPlayers)
                return dropped("number range", "PlayerNumber " + std::to_string(n) + " is no joiner's number; ignored");
            IDPlayer = n;
            numbered = true;
            return;
        }
        case lan::kPlayerDied: {
            int k = 0;
            if (!lan::readByte(r, k)) return dropped("died", "PlayerDied: cut short; dropped");
            if (k < 1 || k > kJoinerMaxPlayers)
                return dropped("died range", "PlayerDied for player " + std::to_string(k) + "; ignored");
            return playerDied(k);
        }
        case lan::kLobbyRoster: {
            lan::RosterFields f;
            if (!lan::readRoster(r, f))
                return dropped("roster", std::string("LobbyRoster: ") + faultName(r.fault()) + "; dropped");
            if (f.players < 1 || f.players > kJoinerMaxPlayers) {
                reportFault("roster count", "LobbyRoster counts " + std::to_string(f.players) + " players; taken as " +
                                                std::to_string(std::clamp(f.players, 1, kJoinerMaxPlayers)));
                f.players = std::clamp(f.players, 1, kJoinerMaxPlayers);
            }
            TotalPlayersInRoom = f.players;
            for (int k = 1; k <= kJoinerMaxPlayers; ++k) {
                std::string n = f.names[static_cast<size_t>(k - 1)];
                if (!n.empty() && !lan::isCharacterName(n)) {
                    reportFault("roster name", "LobbyRoster: '" + n + "' is no character; taken as Tobo");
                    n = lan::kCharacterNames[0];
                }
                PlayerName[static_cast<size_t>(k)] = n;
            }
            return;
        }
        case lan::kRoomChange: {
            std::string room;
            if (!lan::readText(r, room, lan::kMaxRoomName))
                return dropped("room", std::string("RoomChange: ") + faultName(r.fault()) + "; dropped");
            // Only the LAN rooms: any other name could name a file.
            if (!roomAHostMayOrder(room))
                return dropped("room name", "RoomChange to '" + room + "', which is no LAN game or scores room; ignored");
            RoomToGo = room;
            return;
        }
        case lan::kHostState: return storeState(1, r, "HostState");
        case lan::kRelayStateP2:
        case lan::kRelayStateP2 + 1:
        case lan::kRelayStateP2 + 2: return storeState(id - lan::kRelayStateP2 + 2, r, "RelayState");
        case lan::kBoulderPosition:
        case lan::kBombPosition: {
            int px = 0, py = 0;
            if (!lan::readPosition(r, px, py)) return dropped("position", "a position cut short; dropped");
            if (id == lan::kBoulderPosition) {
                BoulderX = px;
                BoulderY = py;
            } else {
                BombX = px;
                BombY = py;
            }
            return;
        }
        case lan::kBombState: {
            bool exploded = false;
            if (!lan::readBombState(r, exploded)) return dropped("bomb", "BombState: cut short; dropped");
            if (Entity* b = joinerBombPuppet() == kNoKind ? nullptr : game().first(joinerBombPuppet()))
                b->applySetting(Setting{"Exploded", exploded});
            return;
        }
        case lan::kScores: {
            lan::ScoresFields s;
            if (!lan::readScores(r, s)) return dropped("scores", "Scores: cut short; dropped");
            for (int k = 1; k <= kJoinerMaxPlayers; ++k) {
                points[static_cast<size_t>(k)] = s.points[static_cast<size_t>(k - 1)];
                double share = s.shares[static_cast<size_t>(k - 1)];
                if (!std::isfinite(share) || share < 0 || share > 1) {
                    reportFault("share", "Scores: a share of " + std::to_string(share) + "; kept within 0 to 1");
                    share = std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
                }
                shares[static_cast<size_t>(k)] = share;
            }
            NumberOfGamesPlayed = s.played;
            NumberOfGamesLeft = s.left;
            return;
        }
        default: return;  // no message a joiner knows
    }
}

// ---------------------------------------------------------------- drawing

void Obj_Multiplayer_LAN_Client::onDraw(Draw& d) {
    d.setFont(lan::kLanFont);
    d.setColor(kBlack);
    d.setAlign(HAlign::Center, VAlign::Middle);
    const Room& room = game().room();
    const double cx = room.width / 2.0, cy = room.height / 2.0;
    if (room.name == lan::kLobbyRoom) {
        drawLobby(d);
    } else if (room.name == lan::kScoresRoom) {
        if (timer(kNextGameTimer) > 0)
            d.text(cx, lan::kNextGameTextY, "NEXT GAME STARTS IN: " + lan::countdownSeconds(timer(kNextGameTimer)));
    } else if (timer(kStartTimer) > 0) {
        d.text(cx, cy, "GAME STARTS IN:#" + lan::countdownSeconds(timer(kStartTimer)));
    }
}

void Obj_Multiplayer_LAN_Client::drawLobby(Draw& d) {
    for (int k = 1; k <= kJoinerMaxPlayers; ++k) {
        const std::string& chr = PlayerName[static_cast<size_t>(k)];
        const KindId marker = lan::lobbyMarkerKind(k);
        Entity* m = marker == kNoKind ? nullptr : game().first(marker);
        if (chr.empty() || !m) continue;
        d.sprite("sPlayerIdle_" + chr, 0, m->x, m->y, lan::kLobbyIdleScale, lan::kLobbyIdleScale);
    }
    d.setColor(kBlack);
    d.text(kJoinerTextX, kJoinerTextY,
           "You are player: " + (IDPlayer ? std::to_string(IDPlayer) : std::string()) +
               " Total players: " + std::to_string(TotalPlayersInRoom));
}

void Obj_Multiplayer_LAN_Client::onGameEnd() {
    Network::of(game()).close(Socket);
    Socket = kNoSocket;
}

void Obj_Multiplayer_LAN_Client::fields(FieldList& f) {
    f.add("Socket", Socket);
    f.add("IPAdress", IPAdress);
    f.add("Port", Port);
    f.add("IDPlayer", IDPlayer);
    f.add("name", name);
    f.add("Result", Result);
    f.add("CanCheckDis", CanCheckDis);
    f.add("RoomToGo", RoomToGo);
    f.add("TotalPlayersInRoom", TotalPlayersInRoom);
    static const char* const kNames[] = {"", "Player1Name", "Player2Name", "Player3Name", "Player4Name"};
    for (int k = 1; k <= kJoinerMaxPlayers; ++k) f.add(kNames[k], PlayerName[static_cast<size_t>(k)]);
    for (int k = 1; k <= kJoinerMaxPlayers; ++k) lan::addStateFields(f, k, states[static_cast<size_t>(k)]);
    f.add("BoulderX", BoulderX);
    f.add("BoulderY", BoulderY);
    f.add("BombX", BombX);
    f.add("BombY", BombY);
    for (int k = 1; k <= kJoinerMaxPlayers; ++k)
        lan::addScoreFields(f, k, points[static_cast<size_t>(k)], shares[static_cast<size_t>(k)]);
    f.add("NumberOfGamesPlayed", NumberOfGamesPlayed);
    f.add("NumberOfGamesLeft", NumberOfGamesLeft);
    f.add("GameStart", GameStart);
    f.add("bytesSent", bytesSent);
    f.add("bytesReceived", bytesReceived);
    f.add("messagesDropped", messagesDropped);
}

}  // namespace bh
