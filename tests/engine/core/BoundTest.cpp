// Callbacks and subscriptions bound to an object's life (engine/core/Bound.h).
#include "engine/core/Bound.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zen;

namespace {
// Both methods raise calls, but only add touches last, so a test can tell whether an argument got
// through.
class Counter : public Behaviour {
public:
    int calls = 0;
    float last = 0.f;
    void bump() { ++calls; }
    void add(float by) {
        ++calls;
        last = by;
    }
};
} // namespace

TEST(Bound, ACallbackOfADestroyedObjectIsNeverCalled) {
    Engine engine;
    Counter& counter = engine.activeScene().spawn("counter").add<Counter>();
    const Ref<Counter> ref(counter);
    std::function<void()> member = bound(ref, &Counter::bump);
    std::function<void(float)> withArgs = bound(ref, &Counter::add);
    int lambdaCalls = 0;
    // A lambda receives the object as its first parameter, so it needs no reference of its own
    // that could outlive the object.
    std::function<void()> lambda = bound(ref, [&lambdaCalls](Counter& c) {
        ++lambdaCalls;
        c.bump();
    });
    member();
    withArgs(2.5f);
    lambda();
    // One call each from bump, from add and from the bump inside the lambda.
    EXPECT_EQ(counter.calls, 3);
    EXPECT_FLOAT_EQ(counter.last, 2.5f);

    counter.object().destroy(); // the memory lives to the frame's end, so a stray call would land
    member();
    withArgs(7.f);
    lambda();
    EXPECT_EQ(counter.calls, 3);
    EXPECT_FLOAT_EQ(counter.last, 2.5f);
    EXPECT_EQ(lambdaCalls, 1);
    // The object is gone after this frame, so counter must not be read any more. The lambda's
    // count lives in the test and can still be checked.
    engine.frame(1.0 / 60);
    member(); // and after the object is gone for good
    lambda();
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(Bound, ASubscriptionDropsItselfOnceItsObjectDies) {
    Engine engine;
    Counter& a = engine.activeScene().spawn("a").add<Counter>();
    Counter& b = engine.activeScene().spawn("b").add<Counter>();
    Event<float> changed;
    subscribe(changed, Ref<Counter>(a), &Counter::add);
    // This listener doubles the value, so 1 arrives as 2 and cannot be mistaken for what a
    // receives.
    const int idB = subscribe(changed, Ref<Counter>(b), [](Counter& c, float v) { c.add(v * 2.f); });
    changed(1.f);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FLOAT_EQ(b.last, 2.f);
    EXPECT_EQ(changed.size(), 2u);

    a.object().destroy();
    // This call both skips a and removes its entry: b is still reached, and the size falls from 2
    // to 1 without an explicit unsubscribe.
    changed(3.f);
    EXPECT_EQ(a.calls, 1) << "a destroyed listener was called";
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(changed.size(), 1u) << "the dead listener is still subscribed";

    changed.unsubscribe(idB); // the id it returned works as any other
    changed(4.f);
    EXPECT_EQ(b.calls, 2);
    EXPECT_TRUE(changed.empty());
}
