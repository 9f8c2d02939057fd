// A joiner's LAN entity, one per machine, from the lobby to the end of the
// program. It asks for the host's address and port, connects, keeps what
// the host's messages carry, follows the host's room changes, places the
// puppets of the other players (and of the boulder and the bomb) every
// frame, sends its character name every frame (which is also how it learns
// that the host is gone) and draws the joiner's lobby and countdown texts.
#pragma once

#include <array>
#include <chrono>
#include <set>
#include <string>

#include "engine/byte_buffer.h"
#include "engine/game.h"
#include "engine/network.h"
#include "game/lan/lan_players.h"

namespace bh {

class Obj_Multiplayer_LAN_Client : public Entity, public NetHandler, public LanMachine {
public:
    static constexpr int kNameTimer = 0, kStartTimer = 1, kNextGameTimer = 10;
    static constexpr int kNameFrames = 2;
    // The connect and the host's PlayerNumber must both come within this.
    static constexpr int kConnectMs = 1000;
    static constexpr const char* kConnectFailed =
        "Failed to connect, check if the IP you introdued is OK or if the server has space for more players.";
    static constexpr const char* kHostLost = "Sever could not keep up! Internal error f32_Server_KeepAlive";

    // One player's last received state.
    struct PlayerState {
        double x = 0, y = 0;
        std::string sprite = "sPlayerIdle_Tobo";
        double frame = 0, xscale = 1, yscale = 1;
    };

    SocketId Socket = kNoSocket;
    ByteBuffer sendBuffer;
    std::string IPAdress, Port;
    int IDPlayer = 0;  // 0: no number yet (drawn as an empty number)
    std::string name = "Tobo";
    double Result = 0;  // bytes the last CharacterName send took; 0: it failed
    bool CanCheckDis = false;
    std::string RoomToGo;
    int TotalPlayersInRoom = 0;
    std::array<std::string, 5> PlayerName;  // Player1Name..Player4Name at 1..4
    std::array<PlayerState, 5> states;      // XP1..YScaleP4 at 1..4
    double BoulderX = 320, BoulderY = 80;
    double BombX = -100, BombY = -100;
    std::array<int, 5> points{};     // PointsP1..PointsP4 at 1..4
    std::array<double, 5> shares{};  // ValToDrawP1..ValToDrawP4 at 1..4
    int NumberOfGamesPlayed = 0, NumberOfGamesLeft = 0;
    bool GameStart = false;
    double messagesDropped = 0;

    // The joiner's receive routine, for one message from the host.
    void Scr_Multiplayer_LAN_RecivedPacketClient(const uint8_t* data, size_t size);
    // Places the boulder and bomb puppets at their last received positions.
    void Scr_Multiplayer_LAN_Objects_Client();
    // The message in the send buffer to the host; the bytes the send took.
    size_t sendToHost();

    // Whether the host's PlayerNumber has come: the connect is then made.
    bool joined() const { return numbered; }

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onEndUpdate() override;
    void onDraw(Draw& d) override;
    void onGameEnd() override;
    void fields(FieldList& f) override;

    bool gameRunning() const override { return GameStart; }
    PlaceholderFate placeholderFate(int k) const override;
    void sendOwnState(const lan::PlayerStateFields& s) override;
    void ownCharacterDied() override;

    void onNetConnected(SocketId socket, bool ok) override;
    void onNetMessage(SocketId socket, const uint8_t* data, size_t size) override;
    void onNetDisconnect(SocketId socket) override;

private:
    // The connect failed: its message, and the program ends.
    void failToConnect(const char* why);
    // The host is gone: the keep-alive message, and the program ends.
    void loseHost(const char* why);
    void endWith(const char* message);
    // Reports bad input from the host once per kind of fault.
    void reportFault(const std::string& kindOfFault, const std::string& what);
    void storeState(int k, ByteReader& r, const char* message);
    void playerDied(int k);
    void drawLobby(Draw& d);

    bool connected = false;  // the TCP connect completed
    bool numbered = false;   // PlayerNumber came
    bool sentName = false;   // a CharacterName went out on the open connection
    bool ended = false;
    long long ownDeathRoom = -1;  // the room visit in which the own character died
    std::chrono::steady_clock::time_point connectStarted;
    std::set<std::string> faultsReported;
    double bytesSent = 0, bytesReceived = 0;
};

}  // namespace bh
