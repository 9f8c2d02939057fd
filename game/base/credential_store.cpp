#include "game/base/credential_store.h"

#include <libsecret/secret.h>

#include <cstdio>
#include <cstdlib>

#include "engine/diagnostics.h"

namespace bh {

namespace {

const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.brinkhop.Credential",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

// Reports a keyring error once per run; the caller falls back.
bool failed(GError* error) {
    if (!error) return false;
    static bool reported = false;
    if (!reported)
        reportf(DiagLevel::Warning, "shell", "keyring: %s; the save file keeps the token itself\n",
                error->message);
    reported = true;
    g_error_free(error);
    return true;
}

class SecretService : public CredentialStore {
public:
    bool store(const std::string& key, const std::string& secret) override {
        GError* error = nullptr;
        gboolean ok =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Brinkhop Game Jolt token",
                                       secret.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
        return !failed(error) && ok;
    }
    std::optional<std::string> lookup(const std::string& key) override {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (failed(error) || !secret) return std::nullopt;
        std::string out = secret;
        secret_password_free(secret);
        return out;
    }
    void clear(const std::string& key) override {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
        failed(error);
    }
};

}  // namespace

CredentialStore* secretServiceStore() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return nullptr;
    static SecretService service;
    return &service;
}

}  // namespace bh
