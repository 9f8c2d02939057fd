#include "game/lan/Obj_Multiplayer_LAN_Server.h"

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.h"
#include "engine/input.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/base/build_settings.h"
#include "game/lan/Obj_Menu_Multiplayer_LAN_DataHandeler.h"
#include "game/lan/lan_names.h"
#include "game/lan/lan_services.h"
#include "game/lan/lan_wire.h"

namespace bh {

BH_ROOT_KIND(Obj_Multiplayer_LAN_Server, "", -100, true);

namespace {

constexpr int kKeyT = 'T';
constexpr int kUdpPortLow = 49152, kUdpPortHigh = 65535;
constexpr int kUdpPortTries = 16;
constexpr size_t kSelfBroadcastBytes = 32;
constexpr double kAddressLineAbove = 200;
constexpr double kSocketLineBelow = 50, kSocketLine3Below = 100;
constexpr double kNeedMoreX = 1130, kNeedMoreY = 640, kStartX = 1140, kStartY = 640;
constexpr const char* kSuicideSquadRoom = "Room_Multiplayer_LAN_Game_SuicideSquad";
constexpr const char* kTheBoulderRoom = "Room_Multiplayer_LAN_Game_TheBoulder";



std::string playerTag(int k) { return "Player" + std::to_string(k); }

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

int Obj_Multiplayer_LAN_Server::slotOf(SocketId s) const {
    if (s == kNoSocket) return 0;
    for (int k = kFirstSlot; k <= kLastSlot; ++k)
        if (slots[static_cast<size_t>(k)].socket == s) return k;
    return 0;
}

void Obj_Multiplayer_LAN_Server::sendTo(SocketId s) {
    if (s == kNoSocket) return;
    Network::of(game()).send(s, sendBuffer.data(), sendBuffer.size());
}

void Obj_Multiplayer_LAN_Server::sendToAll() {
    for (int k = kFirstSlot; k <= kLastSlot; ++k) sendTo(slot(k).socket);
}

void Obj_Multiplayer_LAN_Server::sendRoomChange(const std::string& room) {
    lan::writeText(sendBuffer, lan::kRoomChange, room, lan::kMaxRoomName);
    sendToAll();
}

void Obj_Multiplayer_LAN_Server::startGame(const std::string& gameName) {
    const std::string room = lan::gameRoom(gameName);
    sendRoomChange(room);
    game().gotoRoom(room);
}

void Obj_Multiplayer_LAN_Server::onCreate() {
    setTimer(kReadyTimer, kReadyFrames);
    listenKeys();
    Network& net = Network::of(game());

    // The listener: the first port from the search start upward that opens.
    const int first = std::clamp(lanOptions(game()).portSearchStart, 1, 65535);
    for (int p = first; p <= 65535; ++p) {
        Server = net.listen(p, this, lan::streamLimits());
        port = p;
        if (Server != kNoSocket) break;
    }
    ServerCreated = Server != kNoSocket;
    if (!ServerCreated) port = first;

    sendBuffer = ByteBuffer(lan::kSendBufferSize);
    SocketList.clear();

    // The self-broadcast: its arrival tells this machine its own address.
    // A port another program holds is drawn again, a bounded number of times.
    for (int tries = 0; tries < kUdpPortTries && udpSocket == kNoSocket; ++tries) {
        udpPort = static_cast<int>(rng().irange(kUdpPortLow, kUdpPortHigh));
        udpSocket = net.openUdp(udpPort, this);
    }
    if (udpSocket != kNoSocket) {
        const std::vector<uint8_t> zeros(kSelfBroadcastBytes, 0);
        net.sendDatagram(lanBroadcastAddress(game()), udpPort, zeros.data(), zeros.size());
    }

    // The public address, if the build names a lookup service.
    const std::string url = buildSettings(game()).publicAddressLookupUrl;
    AddressLookup& lookup = addressLookup(game());
    if (!url.empty() && lookup.get) {
        const int me = id;
        Game* world = &game();
        lookup.get(game(), url, [world, me](bool ok, const std::string& body) {
            auto* host = dynamic_cast<Obj_Multiplayer_LAN_Server*>(world->byId(me));
            if (!host || !ok) return;
            const std::string address = publicAddressFromAnswer(body);
            if (!address.empty()) host->str = address;
        });
    }

    // The picked games, shuffled; the set-up has done its work.
    if (auto* setUp = game().first<Obj_Menu_Multiplayer_LAN_DataHandeler>()) {
        GameList = setUp->GamesPicked;
        NumberOfGamesToPlay = setUp->NumberOfGamesToPlay;
        setUp->GamesPicked.clear();
        setUp->destroy();
    }
    rng().shuffle(GameList);
}

void Obj_Multiplayer_LAN_Server::onTimer(int t) {
    if (t == kReadyTimer) {
        ShowResult = true;
        SaveAccess save(game());
        name = lan::characterName(save.readReal("Characters", "Picked", 0));
    } else if (t == kStartTimer) {
        GameStart = true;
        if (game().room().name == kSuicideSquadRoom) {
            const KindId bomb = lan::kindByName("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server");
            if (bomb != kNoKind) game().create(bomb, game().room().width / 2.0, game().room().height / 2.0);
        }
    } else if (t == kBombTimer) {
        const KindId bomb = lan::kindByName("Obj_MultiplayerLAN_Game_SuicideSquad_Bomb_Server");
        if (bomb != kNoKind) game().create(bomb, 0, 0);
    } else if (t == kNextGameTimer) {
        if (GameList.empty()) return;
        rng().shuffle(GameList);
        startGame(GameList.front());
    }
}

// Acts on the press alone: held, the key would restart the room every frame
// and send every joiner a room change every frame.
void Obj_Multiplayer_LAN_Server::onKeyPressed(int code) {
    if (code != kKeyT) return;
    sendRoomChange(kSuicideSquadRoom);
    game().gotoRoom(kSuicideSquadRoom);
}

void Obj_Multiplayer_LAN_Server::onUpdate() {
    PlayersInGame = static_cast<int>(SocketList.size()) + 1;
    const std::string& room = game().room().name;
    // In the scores room too, so that the joiners' rosters follow those who
    // left between games and their placeholders follow who is there.
    if ((room == lan::kLobbyRoom || room == lan::kScoresRoom) && !SocketList.empty()) {
        lan::RosterFields r;
        r.players = PlayersInGame;
        r.names = {name, slot(2).chr, slot(3).chr, slot(4).chr};
        lan::writeRoster(sendBuffer, r);
        sendToAll();
    }
    if (!game().system().networkConnected()) {
        game().system().messageBox("Internet connection lost");
        releaseAll();
        game().endProgram();
        return;
    }
    applyPuppets();
    if (room != lan::kLobbyRoom && room != lan::kScoresRoom) relayStates();
    if (room == kTheBoulderRoom) {
        const KindId boulder = lan::kindByName("Obj_MultiplayerLAN_Game_TheBoulder_Boulder_Server");
        if (Entity* b = boulder == kNoKind ? nullptr : game().first(boulder)) {
            lan::writePosition(sendBuffer, lan::kBoulderPosition, b->x, b->y);
            sendToAll();
        }
    }
}

void Obj_Multiplayer_LAN_Server::applyPuppets() {
    for (int k = kFirstSlot; k <= kLastSlot; ++k) {
        const KindId kind = lan::puppetKindOf(k);
        Entity* p = kind == kNoKind ? nullptr : game().first(kind);
        if (!p) continue;
        const Slot& s = slot(k);
        // The name was checked against the player images when it came in.
        lan::showState(*p, s.x, s.y, s.sprite, s.frame, s.xscale, s.yscale);
    }
}

void Obj_Multiplayer_LAN_Server::relayStates() {
    for (int from = kFirstSlot; from <= kLastSlot; ++from) {
        const Slot& s = slot(from);
        if (s.socket == kNoSocket) continue;
        lan::writePlayerState(sendBuffer, lan::relayStateId(from), s.x, s.y, s.sprite, s.frame, s.xscale, s.yscale);
        for (int to = kFirstSlot; to <= kLastSlot; ++to)
            if (to != from) sendTo(slot(to).socket);
    }
}

void Obj_Multiplayer_LAN_Server::onEndUpdate() {
    if (GameStart && PlayersLeft.size() < 2) endOfGame();
    const NetTotals& t = Network::of(game()).totals();
    bytesSent = double(t.bytesSent);
    bytesReceived = double(t.bytesReceived);
    messagesSent = double(t.messagesSent);
    messagesReceived = double(t.messagesReceived);
}

void Obj_Multiplayer_LAN_Server::endOfGame() {
    if (!PlayersLeft.empty()) {
        const std::string& winner = PlayersLeft.front();
        for (int k = 1; k <= 4; ++k)
            if (winner == playerTag(k)) points[static_cast<size_t>(k)]++;
    }
    PlayersLeft.clear();
    GameStart = false;
    NumberOfGamesPlayed++;
    NumberOfGamesLeft = NumberOfGamesToPlay - NumberOfGamesPlayed;
    for (int k = 1; k <= 4; ++k)
        shares[static_cast<size_t>(k)] = double(points[static_cast<size_t>(k)]) / NumberOfGamesPlayed;
    lan::ScoresFields s;
    for (int k = 1; k <= 4; ++k) {
        s.points[static_cast<size_t>(k - 1)] = points[static_cast<size_t>(k)];
        s.shares[static_cast<size_t>(k - 1)] = static_cast<float>(shares[static_cast<size_t>(k)]);
    }
    s.played = NumberOfGamesPlayed;
    s.left = NumberOfGamesLeft;
    lan::writeScores(sendBuffer, s);
    sendToAll();
    sendRoomChange(lan::kScoresRoom);
    game().gotoRoom(lan::kScoresRoom);
}

void Obj_Multiplayer_LAN_Server::onNetConnect(SocketId, SocketId socket) {
    Network& net = Network::of(game());
    // The lowest free slot. Counting the players connected would give the
    // successor of a departed joiner the number of one still connected,
    // whose slot would be overwritten.
    int k = 0;
    for (int i = kFirstSlot; i <= kLastSlot && !k; ++i)
        if (slot(i).socket == kNoSocket) k = i;
    if (!k) {
        // The system completes connections beyond the limit of three before
        // the game sees them: this one is closed at once, with no number.
        reportf(DiagLevel::Warning, "lan", "%s: the server is full; connection closed",
                net.peerAddress(socket).c_str());
        net.close(socket);
        return;
    }
    SocketList.push_back(socket);
    Slot& s = slot(k);
    s = Slot{};
    s.socket = socket;
    lan::writeByteMessage(sendBuffer, lan::kPlayerNumber, k);
    sendTo(socket);
}

void Obj_Multiplayer_LAN_Server::onNetMessage(SocketId socket, const uint8_t* data, size_t size) {
    Scr_Multiplayer_LAN_RecivedPacketServer(data, size, socket);
}

void Obj_Multiplayer_LAN_Server::onNetDisconnect(SocketId socket) {
    auto it = std::find(SocketList.begin(), SocketList.end(), socket);
    if (it == SocketList.end()) return;
    const int k = slotOf(socket);
    // A joiner that leaves a game counts as dead, so that it can neither win
    // the game nor hold it open.
    if (k && contains(PlayersLeft, playerTag(k))) playerOut(k);
    if (k) slot(k) = Slot{};
    SocketList.erase(it);
}

void Obj_Multiplayer_LAN_Server::onNetDatagram(SocketId socket, const std::string& fromAddress, int,
                                               const uint8_t* data, size_t size) {
    if (socket != udpSocket) return;
    // Only the self-broadcast, from one of this machine's own addresses,
    // names the address the lobby shows; anyone else could send to the port.
    const bool allZero = size == kSelfBroadcastBytes && std::all_of(data, data + size, [](uint8_t b) { return !b; });
    const auto own = Network::ownAddresses();
    if (!IPGUY.empty() || !allZero || std::find(own.begin(), own.end(), fromAddress) == own.end()) {
        reportf(DiagLevel::Warning, "lan", "%s: a datagram that is not this machine's broadcast; ignored",
                fromAddress.c_str());
        return;
    }
    IPGUY = fromAddress;
    Network::of(game()).close(udpSocket);
    udpSocket = kNoSocket;
}

void Obj_Multiplayer_LAN_Server::reportFault(int k, const std::string& kindOfFault, const std::string& what) {
    Slot& s = slot(k);
    if (!s.faultsReported.insert(kindOfFault).second) return;
    reportf(DiagLevel::Warning, "lan", "%s (player %d): %s", Network::of(game()).peerAddress(s.socket).c_str(), k,
            what.c_str());
}

void Obj_Multiplayer_LAN_Server::Scr_Multiplayer_LAN_RecivedPacketServer(const uint8_t* data, size_t size,
                                                                         SocketId socket) {
    const int k = slotOf(socket);
    if (!k || size == 0) return;  // a socket that holds no slot changes nothing
    ByteReader r(data, size);
    uint8_t id = 0;
    r.u8(id);
    Slot& s = slot(k);
    if (id == lan::kDeathReport) {
        // Only a player still in the game can die; a repeated report must
        // not bring blood, sound and an echo to every machine every frame.
        if (contains(PlayersLeft, playerTag(k))) playerOut(k);
    } else if (id == lan::kCharacterName) {
        std::string chr;
        if (!lan::readText(r, chr, lan::kMaxCharacterName)) {
            messagesDropped++;
            reportFault(k, "name", std::string("CharacterName: ") + faultName(r.fault()) + "; dropped");
            return;
        }
        if (!lan::isCharacterName(chr)) {
            reportFault(k, "character", "CharacterName '" + chr + "' is no character; taken as Tobo");
            chr = lan::kCharacterNames[0];
        }
        s.chr = chr;
    } else if (id == lan::kPlayerState) {
        lan::PlayerStateFields f;
        if (!lan::readPlayerState(r, f)) {
            messagesDropped++;
            reportFault(k, "state", std::string("PlayerState: ") + faultName(r.fault()) + "; dropped");
            return;
        }
        s.x = f.x;
        s.y = f.y;
        // Unknown names would each add a placeholder image and a warning.
        if (lan::isPlayerImage(f.sprite)) s.sprite = f.sprite;
        else reportFault(k, "image", "PlayerState: '" + f.sprite + "' is no player image; the last one kept");
        s.frame = f.frame;
        // Only the facing travels: a joiner must not blow a puppet up on
        // everyone's screen.
        s.xscale = lan::facingSign(f.xscale);
        s.yscale = lan::facingSign(f.yscale);
    }
}

void Obj_Multiplayer_LAN_Server::playerOut(int k) {
    PlayersLeft.erase(std::remove(PlayersLeft.begin(), PlayersLeft.end(), playerTag(k)), PlayersLeft.end());
    const KindId kind = lan::puppetKindOf(k);
    if (Entity* p = kind == kNoKind ? nullptr : game().first(kind)) {
        lan::burstPuppet(*p);
        game().playSound("S_SpikeDeath", 1, false);
    }
    lan::writeByteMessage(sendBuffer, lan::kPlayerDied, k);
    sendToAll();
}

PlaceholderFate Obj_Multiplayer_LAN_Server::placeholderFate(int k) const {
    const bool occupied = k >= kFirstSlot && k <= kLastSlot && slots[static_cast<size_t>(k)].socket != kNoSocket;
    return lan::hostFate(k, occupied);
}

void Obj_Multiplayer_LAN_Server::sendOwnState(const lan::PlayerStateFields& s) {
    lan::writePlayerState(sendBuffer, lan::kHostState, s);
    sendToAll();
}

void Obj_Multiplayer_LAN_Server::ownCharacterDied() {
    PlayersLeft.erase(std::remove(PlayersLeft.begin(), PlayersLeft.end(), playerTag(1)), PlayersLeft.end());
    lan::writeByteMessage(sendBuffer, lan::kPlayerDied, 1);
    sendToAll();
}

void Obj_Multiplayer_LAN_Server::onDraw(Draw& d) {
    d.setFont(lan::kLanFont);
    d.setColor(kBlack);
    d.setAlign(HAlign::Center, VAlign::Middle);
    const Room& room = game().room();
    const double cx = room.width / 2.0, cy = room.height / 2.0;
    if (room.name == lan::kLobbyRoom) {
        drawLobby(d);
    } else if (room.name == lan::kScoresRoom) {
        if (timer(kNextGameTimer) > 0) d.text(cx, lan::kNextGameTextY, "NEXT GAME STARTS IN: " + lan::countdownSeconds(timer(kNextGameTimer)));
    } else if (timer(kStartTimer) > 0) {
        d.text(cx, cy, "GAME STARTS IN:#" + lan::countdownSeconds(timer(kStartTimer)));
    }
}

void Obj_Multiplayer_LAN_Server::drawLobby(Draw& d) {
    const Room& room = game().room();
    const double cx = room.width / 2.0, cy = room.height / 2.0;
    if (!ShowResult) {
        d.text(cx, cy, "ATTEMPING TO CREATE SERVER...");
        return;
    }
    if (!ServerCreated) {
        d.text(cx, cy, "ERROR CREATING SERVER!");
        return;
    }
    for (int k = 1; k <= 4; ++k) {
        const std::string& chr = k == 1 ? name : slot(k).chr;
        const KindId marker = lan::lobbyMarkerKind(k);
        Entity* m = marker == kNoKind ? nullptr : game().first(marker);
        if (chr.empty() || !m) continue;
        d.sprite("sPlayerIdle_" + chr, 0, m->x, m->y, lan::kLobbyIdleScale, lan::kLobbyIdleScale);
    }
    d.setColor(kBlack);
    d.text(cx, cy - kAddressLineAbove,
           "MAKE SURE YOUR FRIENDS ARE ON THE SAME NET AND#TELL THEM TO CONNECT TO THIS IP: " + IPGUY + " IPV4: " + str);
    d.text(cx, cy, "CURRENT NUMBER OF PLAYERS IN THIS SERVER: " + std::to_string(PlayersInGame));
    d.text(cx, cy + kSocketLineBelow,
           "Player2Socket= " + std::to_string(slot(2).socket) + " Player2Char= " + slot(2).chr);
    d.text(cx, cy + kSocketLine3Below, "Player3Socket= " + std::to_string(slot(3).socket));
    d.text(50, 50, std::to_string(port));
    const KindId start = lan::kindByName("Obj_Multiplayer_LAN_Start");
    if (PlayersInGame == 1) {
        if (start != kNoKind)
            for (Entity* b : game().all(start)) b->destroy();
        d.text(kNeedMoreX, kNeedMoreY, "NEED MORE PLAYERS#TO START");
    } else if (start != kNoKind && !game().exists(start)) {
        game().create(start, kStartX, kStartY);
    }
}

void Obj_Multiplayer_LAN_Server::releaseAll() {
    if (released) return;
    released = true;
    Network& net = Network::of(game());
    for (SocketId s : SocketList) net.close(s);
    net.close(Server);
    net.close(udpSocket);
    SocketList.clear();
    GameList.clear();
    PlayersLeft.clear();
    Server = udpSocket = kNoSocket;
    sendBuffer = ByteBuffer(lan::kSendBufferSize);
}

void Obj_Multiplayer_LAN_Server::onGameEnd() { releaseAll(); }

void Obj_Multiplayer_LAN_Server::fields(FieldList& f) {
    f.add("port", port);
    f.add("Server", Server);
    f.add("ServerCreated", ServerCreated);
    f.add("ShowResult", ShowResult);
    f.add("PlayersInGame", PlayersInGame);
    f.add("name", name);
    f.add("IPGUY", IPGUY);
    f.add("str", str);
    f.add("Player2Socket", slot(2).socket);
    f.add("Player3Socket", slot(3).socket);
    f.add("Player4Socket", slot(4).socket);
    f.add("Player2Char", slot(2).chr);
    f.add("Player3Char", slot(3).chr);
    f.add("Player4Char", slot(4).chr);
    for (int k = kFirstSlot; k <= kLastSlot; ++k) lan::addStateFields(f, k, slot(k));
    f.add("GameList", GameList);
    f.add("NumberOfGamesToPlay", NumberOfGamesToPlay);
    f.add("NumberOfGamesPlayed", NumberOfGamesPlayed);
    f.add("NumberOfGamesLeft", NumberOfGamesLeft);
    f.add("GameStart", GameStart);
    f.add("PlayersLeft", PlayersLeft);
    for (int k = 1; k <= 4; ++k)
        lan::addScoreFields(f, k, points[static_cast<size_t>(k)], shares[static_cast<size_t>(k)]);
    f.add("bytesSent", bytesSent);
    f.add("bytesReceived", bytesReceived);
    f.add("messagesSent", messagesSent);
    f.add("messagesReceived", messagesReceived);
    f.add("messagesDropped", messagesDropped);
}

}  // namespace bh
