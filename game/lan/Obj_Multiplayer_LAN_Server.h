// The host's LAN entity, one per machine, from the lobby to the end of the
// program. It opens the listener, learns and shows the host's addresses,
// takes up to three joiners into slots 2 to 4, mirrors their players here,
// forwards every player's state to the other joiners, decides when each game
// is over and who won it, keeps the points and orders every room change.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/byte_buffer.h"
#include "engine/game.h"
#include "engine/network.h"
#include "game/lan/lan_players.h"

namespace bh {

class Obj_Multiplayer_LAN_Server : public Entity, public NetHandler, public LanMachine {
public:
    static constexpr int kReadyTimer = 11, kStartTimer = 1, kBombTimer = 9, kNextGameTimer = 10;
    static constexpr int kReadyFrames = 60, kStartFrames = 100, kBombFrames = 45, kNextGameFrames = 240;
    static constexpr int kFirstSlot = 2, kLastSlot = 4;

    // A joiner's slot (2, 3 or 4).
    struct Slot {
        SocketId socket = kNoSocket;
        std::string chr;  // its character name; "" while free
        double x = 0, y = 0;
        std::string sprite = "sPlayerIdle_Tobo";
        double frame = 0, xscale = 1, yscale = 1;
        std::set<std::string> faultsReported;  // each kind of bad input is reported once
    };

    int port = 8000;
    SocketId Server = kNoSocket;
    SocketId udpSocket = kNoSocket;
    int udpPort = 0;
    ByteBuffer sendBuffer;
    std::vector<SocketId> SocketList;
    std::array<Slot, 5> slots;  // indices 2..4
    int PlayersInGame = 1;
    std::string name;
    std::string IPGUY;
    std::string str = "0";
    bool ServerCreated = false, ShowResult = false;
    std::vector<std::string> GameList;
    int NumberOfGamesToPlay = 3, NumberOfGamesPlayed = 0, NumberOfGamesLeft = 0;
    bool GameStart = false;
    std::vector<std::string> PlayersLeft;
    std::array<int, 5> points{};      // PointsP1..PointsP4 at 1..4
    std::array<double, 5> shares{};   // ValToDrawP1..ValToDrawP4 at 1..4
    double messagesDropped = 0;

    Slot& slot(int k) { return slots[static_cast<size_t>(k)]; }
    // The slot whose socket is `s`; 0 when none holds it.
    int slotOf(SocketId s) const;

    // Sending: the message in the send buffer to one socket or all joiners.
    void sendTo(SocketId s);
    void sendToAll();
    void sendRoomChange(const std::string& room);
    // Goes to a game room and tells every joiner to go there too.
    void startGame(const std::string& gameName);

    // The host's receive routine, for one message from `socket`.
    void Scr_Multiplayer_LAN_RecivedPacketServer(const uint8_t* data, size_t size, SocketId socket);

    void onCreate() override;
    void onTimer(int slot) override;
    void onKeyPressed(int code) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void onGameEnd() override;
    void fields(FieldList& f) override;

    // The host's own character and the placeholders of its game rooms.
    bool gameRunning() const override { return GameStart; }
    PlaceholderFate placeholderFate(int k) const override;
    void sendOwnState(const lan::PlayerStateFields& s) override;
    void ownCharacterDied() override;

    void onNetConnect(SocketId listener, SocketId socket) override;
    void onNetMessage(SocketId socket, const uint8_t* data, size_t size) override;
    void onNetDisconnect(SocketId socket) override;
    void onNetDatagram(SocketId socket, const std::string& fromAddress, int fromPort, const uint8_t* data,
                       size_t size) override;

private:
    void releaseAll();
    // Reports bad input from slot k once per kind of fault and connection.
    void reportFault(int k, const std::string& kindOfFault, const std::string& what);
    // Player k is out of the running game: blood and sound at its puppet,
    // which ends, and PlayerDied to every joiner.
    void playerOut(int k);
    void applyPuppets();
    void relayStates();
    void endOfGame();
    void drawLobby(Draw& d);
    double bytesSent = 0, bytesReceived = 0, messagesSent = 0, messagesReceived = 0;
    bool released = false;
};

}  // namespace bh
