// What the fuzzers feed with mutated bytes: the room loader (and a few
// frames of the room it builds), the save-file reader and the input-script
// reader. Each returns normally for any input; a crash, a sanitizer report
// or a broken promise (abort) is a finding. The same routines replay the
// kept findings in tests/fixtures/fuzz/ as part of the ordinary suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bh::fuzz {

// Loads `bytes` as a Tiled map; a room that loads is built in a headless
// game with the game's own kinds and images and run for a few frames.
// Needs a save folder chosen beforehand (useRoomSaveFolder), since the
// game's kinds may read and write the save file.
void roomFile(const std::uint8_t* data, std::size_t size);
// The folder the games of roomFile save in.
void useRoomSaveFolder(const std::string& dir);

// Parses `bytes` as the save file; what parses is written out, and what is
// written must read back as written; every value read as a number is finite.
// A file that parses is then the save file of a headless game that starts
// as the program does and shows the shop for a few frames (in the folder of
// useRoomSaveFolder).
void saveFile(const std::uint8_t* data, std::size_t size);

// Parses `bytes` as an input script and plays its events into the input
// state frame by frame, as the headless runner does.
void inputScript(const std::uint8_t* data, std::size_t size);

// Target by name ("room", "save", "input"), for the fixture replay.
using Target = void (*)(const std::uint8_t*, std::size_t);
Target targetNamed(const std::string& name);

}  // namespace bh::fuzz
