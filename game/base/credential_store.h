// Where a credential can be kept outside the save file: the desktop's
// Secret Service (the keyring), when one answers.
#pragma once

#include <optional>
#include <string>

namespace bh {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when the store cannot keep it (no keyring, locked, refused).
    virtual bool store(const std::string& key, const std::string& secret) = 0;
    // Nothing when the store holds no such secret or does not answer.
    virtual std::optional<std::string> lookup(const std::string& key) = 0;
    virtual void clear(const std::string& key) = 0;
};

// The desktop's Secret Service through libsecret; null when there is no
// session bus to reach it (a server, CI, a headless run).
CredentialStore* secretServiceStore();

// A save file keeps its Game Jolt token in the store it is given
// (SaveFile::useKeyring); without one it keeps it encrypted in itself.

}  // namespace bh
