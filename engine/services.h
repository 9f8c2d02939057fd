// A world's own objects, one of each type: what the game keeps beside its
// entities for as long as the world lives (its variables, its clients, its
// save file). The engine holds them without knowing what they are, so two
// worlds in one process never share any of them.
//
//     struct Score { int points = 0; };
//     game.services().get<Score>().points += 10;   // made on first use
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace bh {

class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The world's T, made with T's default constructor on first use.
    template <class T> T& get() {
        if (T* t = find<T>()) return *t;
        return put(std::make_unique<T>());
    }
    // The world's T, or null when it has none yet.
    template <class T> T* find() const {
        const size_t i = slotOf<T>();
        return i < items.size() && items[i] ? &static_cast<Held<T>&>(*items[i]).value : nullptr;
    }
    // Replaces the world's T (a test's stand-in, a client made at set-up).
    template <class T> T& put(std::unique_ptr<T> value) {
        const size_t i = slotOf<T>();
        if (i >= items.size()) items.resize(i + 1);
        items[i] = std::make_unique<Held<T>>(std::move(value));
        return static_cast<Held<T>&>(*items[i]).value;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T> struct Held : Holder {
        explicit Held(std::unique_ptr<T> v) : owned(std::move(v)), value(*owned) {}
        std::unique_ptr<T> owned;
        T& value;
    };
    // Each type gets a slot number once, the same in every world.
    static size_t nextSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T> static size_t slotOf() {
        static const size_t slot = nextSlot();
        return slot;
    }

    std::vector<std::unique_ptr<Holder>> items;
};

}  // namespace bh
