/*
 * Checks that a Subscription runs its cancel function exactly once, however its hold on a
 * registration ends, and that moving it hands the registration over. The tests count calls of a
 * cancel lambda; the last one uses a small Source with real listeners, whose tokens find it
 * through a weak pointer. An optional second function tells the token whether the source still has
 * the registration, and Active combines that answer with the token's own state.
 */
#include "engine/core/Subscription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Subscription;

// A minimal source: listeners in a list it owns, which the tokens reach only through a weak link.
class Source {
public:
    // The id, not the position, identifies the entry, since earlier removals shift the list. Both
    // lambdas hold a weak pointer, so a token neither keeps the list alive nor touches it after
    // the source is gone.
    Subscription Add(std::function<void()> listener) {
        const int id = m_list->nextId++;
        m_list->entries.push_back({id, std::move(listener)});
        std::weak_ptr<List> weak = m_list;
        return Subscription(
            [weak, id] {
                if (auto list = weak.lock()) std::erase_if(list->entries, [id](const Entry& e) { return e.id == id; });
            },
            [weak] { return !weak.expired(); });
    }
    void Raise() const {
        // Iterates over a copy, so a listener may add or drop subscriptions during the call
        // without upsetting the loop.
        for (const Entry& e : std::vector<Entry>(m_list->entries)) e.call();
    }
    size_t Count() const { return m_list->entries.size(); }

private:
    struct Entry {
        int id;
        std::function<void()> call;
    };
    struct List {
        int nextId = 1;
        std::vector<Entry> entries;
    };
    std::shared_ptr<List> m_list = std::make_shared<List>();
};

TEST(Subscription, EachWayOfEndingCancelsExactlyOnce) {
    struct Case {
        std::string name;
        std::function<void(std::optional<Subscription>&)> end;
        bool holdsAnother = false; // the token took a new registration
    };
    const std::vector<Case> cases = {
        {"reset", [](std::optional<Subscription>& t) { t->Reset(); }},
        {"reset twice", [](std::optional<Subscription>& t) { t->Reset(); t->Reset(); }},
        {"destroyed", [](std::optional<Subscription>& t) { t.reset(); }},
        {"assigned over", [](std::optional<Subscription>& t) { *t = Subscription([] {}); }, true},
        {"assigned empty", [](std::optional<Subscription>& t) { *t = Subscription(); }},
        {"moved away, then the new owner destroyed",
         [](std::optional<Subscription>& t) { Subscription other(std::move(*t)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cancels = 0;
        // The optional lets a case destroy the token early, which the later checks notice through
        // its empty state.
        std::optional<Subscription> token(std::in_place, [&cancels] { ++cancels; });
        EXPECT_TRUE(token->Active());
        EXPECT_EQ(cancels, 0);
        c.end(token);
        EXPECT_EQ(cancels, 1);
        if (token) {
            EXPECT_EQ(token->Active(), c.holdsAnother);
        }
        // Ends whatever is left. In the assigned over case that is the new registration, with a
        // cancel of its own, so the count stays at 1.
        token.reset();
        EXPECT_EQ(cancels, 1);
    }
}

TEST(Subscription, MovingHandsTheRegistrationOverWithoutCancelling) {
    int cancels = 0;
    Subscription first([&cancels] { ++cancels; });
    Subscription second(std::move(first));
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(first.Active()); // a moved-from token is empty by contract
    EXPECT_TRUE(second.Active());
    first.Reset();
    EXPECT_EQ(cancels, 0);

    Subscription& alias = second;
    second = std::move(alias); // self-assignment keeps it
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(second.Active());
    second.Reset();
    EXPECT_EQ(cancels, 1);
}

TEST(Subscription, ActiveAsksTheSourceOnlyWhileTheTokenHoldsARegistration) {
    bool sourceHasIt = true;
    Subscription token([] {}, [&sourceHasIt] { return sourceHasIt; });
    EXPECT_TRUE(token.Active());
    sourceHasIt = false;
    EXPECT_FALSE(token.Active());
    sourceHasIt = true;
    token.Reset();
    EXPECT_FALSE(token.Active());

    EXPECT_FALSE(Subscription().Active());
    // Without a cancel function there is no registration to hold, so the query that says true does
    // not count.
    EXPECT_FALSE(Subscription(nullptr, [] { return true; }).Active());
}

TEST(Subscription, ACancelThatTouchesItsOwnTokenRunsOnce) {
    int cancels = 0;
    Subscription token;
    token = Subscription([&] {
        ++cancels;
        // Called while token.Reset below is still running the cancel. The token must empty itself
        // before calling it, or this line would cancel again.
        token.Reset();
        token = Subscription(); // a re-entrant assignment finds the token already empty
    });
    token.Reset();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(token.Active());
}

TEST(Subscription, ADroppedListenerIsNeverCalledAndTheTokenMayOutliveItsSource) {
    std::vector<std::string> heard;
    auto source = std::make_unique<Source>();
    Subscription kept = source->Add([&] { heard.push_back("kept"); });
    {
        Subscription dropped = source->Add([&] { heard.push_back("dropped"); });
        source->Raise();
    }
    source->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"kept", "dropped", "kept"}));
    EXPECT_EQ(source->Count(), 1u);

    source.reset();
    EXPECT_FALSE(kept.Active());
    kept.Reset(); // the source is gone: nothing to remove, nothing to crash on
    EXPECT_FALSE(kept.Active());
}

} // namespace
