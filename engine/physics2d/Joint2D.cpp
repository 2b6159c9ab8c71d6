// Joints: each kind fills its Box2D definition from the two bodies and the anchors' world points.
#include "engine/physics2d/Joint2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/World2DImpl.h"

#include <cfloat>
#include <cmath>

namespace zen {

using detail::fromB2;

// Either side may go first. removeJoint clears registered_, so a joint disabled earlier is not
// taken out twice, and a world destroyed before the joint has already nulled world_ here, which
// keeps this from reaching a freed Impl.
Joint2D::~Joint2D() {
    if (world_ && registered_)
        world_->impl_->removeJoint(*this);
}

// The world is looked up once and kept. If the engine has none yet, the joint stays unregistered
// and the next enable looks again.
void Joint2D::onEnable() {
    if (!world_)
        world_ = object().scene().engine().system<PhysicsWorld2D>();
    if (world_)
        world_->impl_->addJoint(*this);
}

void Joint2D::onDisable() {
    if (world_ && registered_)
        world_->impl_->removeJoint(*this);
}

// Destroys and recreates the Box2D joint from the current fields. A joint that is not registered
// is left alone: the setters have stored their values and create() reads them later. tryCreate may
// also decline, for example while a body is disabled, and the joint then stays inert until a later
// attempt succeeds.
void Joint2D::rebuild() {
    if (!world_ || !registered_)
        return;
    world_->impl_->destroyJoint(*this);
    world_->impl_->tryCreate(*this);
}

void Joint2D::setConnectedBody(Ref<Rigidbody2D> body) {
    connected_ = body;
    // Remembers whether a partner was set at all. An empty reference passed here means "joined to
    // the world", while a partner that disappears later must not silently turn into that, and
    // tryCreate tells the two apart by this flag.
    hadConnected_ = static_cast<bool>(body);
    rebuild();
}

void Joint2D::setAnchor(vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void Joint2D::setConnectedAnchor(vec2 anchor) {
    connectedAnchor_ = anchor;
    // An explicit anchor has to switch the automatic one off, or the rebuild below would overwrite
    // it with this body's own anchor point.
    autoAnchor_ = false;
    rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool autoAnchor) {
    autoAnchor_ = autoAnchor;
    rebuild();
}

void Joint2D::setEnableCollision(bool collide) {
    collide_ = collide;
    rebuild();
}

vec2 Joint2D::reactionForce() const {
    float dt = Time::fixedDeltaTime();
    // Box2D keeps the impulse of the last step and multiplies it by the inverse time step: 0.2 N·s
    // over a step of 0.02 s reads as 10 N. A step of zero length would divide by zero, so it
    // yields no force, as does a joint that does not exist.
    return joint_ && dt > 0.f ? fromB2(joint_->GetReactionForce(1.f / dt)) : vec2(0.f);
}

namespace {
// B is this body for the hinge and distance joints, so angles and motors read from its side.
template <class Def> void fillAB(Def& def, const detail::JointFrame2D& f) {
    def.bodyA = f.other;
    def.bodyB = f.self;
    // The world anchors are turned into body space at the poses the bodies have now, so the joint
    // holds whatever arrangement exists at the moment it is created.
    def.localAnchorA = f.other->GetLocalPoint(f.otherAnchor);
    def.localAnchorB = f.self->GetLocalPoint(f.selfAnchor);
    def.collideConnected = f.collide;
}

// Returns true when the value was refused, so a setter can leave before it stores anything. NaN
// and infinity are refused along with negative numbers.
bool rejectNegative(const Component& c, const char* what, float v) {
    if (std::isfinite(v) && v >= 0.f)
        return false;
    ZEN_LOG_ERROR("physics2d", "%s: %s %s %g rejected (expected >= 0)", c.object().path().c_str(),
                  c.typeName().c_str(), what, double(v));
    return true;
}
} // namespace

// Hinge.

b2Joint* HingeJoint2D::create(const detail::JointFrame2D& f) {
    b2RevoluteJointDef def;
    fillAB(def, f);
    // Makes the present relative angle the zero of the joint. With this body at 30° and the other
    // at 10° the reference is 20°, so jointAngle() starts at 0 and reads 45 once this body has
    // turned to 75°. Each rebuild takes a new reference, which also shifts what the limits are
    // measured from.
    def.referenceAngle = f.self->GetAngle() - f.other->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * kDeg2Rad;
    def.upperAngle = limits_.max * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return f.world->CreateJoint(&def);
}

void HingeJoint2D::setUseLimits(bool use) {
    useLimits_ = use;
    if (joint_)
        static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(use);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    // Written as a negation so that NaN in either limit fails the test too.
    if (!(limits.min <= limits.max)) {
        ZEN_LOG_ERROR("physics2d", "%s: HingeJoint2D limits %g..%g rejected (expected min <= max)",
                      object().path().c_str(), double(limits.min), double(limits.max));
        return;
    }
    limits_ = limits;
    if (joint_)
        static_cast<b2RevoluteJoint*>(joint_)->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_)
        static_cast<b2RevoluteJoint*>(joint_)->EnableMotor(use);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    if (rejectNegative(*this, "maxMotorTorque", motor.maxMotorTorque))
        return;
    motor_ = motor;
    // A live joint is updated in place, not rebuilt, which keeps its reference angle. The body is
    // woken because a sleeping one would not react to the new motor values.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
        j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(motor.maxMotorTorque);
        j->GetBodyB()->SetAwake(true);
    }
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.f;
}

// Distance.

b2Joint* DistanceJoint2D::create(const detail::JointFrame2D& f) {
    b2DistanceJointDef def;
    fillAB(def, f);
    // The measured distance is stored, so distance() reports it and switching the automatic mode
    // off later keeps it. The floor of b2_linearSlop keeps the length above zero when both anchors
    // coincide.
    if (autoDistance_)
        distance_ = std::max(b2Distance(f.selfAnchor, f.otherAnchor), b2_linearSlop);
    def.length = distance_;
    // With a minimum of 0 the joint works like a rope, slack below distance_ and taut at it.
    // Otherwise equal limits make it a rod.
    def.minLength = maxOnly_ ? 0.f : distance_;
    def.maxLength = distance_;
    return f.world->CreateJoint(&def);
}

void DistanceJoint2D::setDistance(float distance) {
    if (!(distance > 0.f) || !std::isfinite(distance)) {
        ZEN_LOG_ERROR("physics2d", "%s: DistanceJoint2D distance %g rejected (expected > 0)",
                      object().path().c_str(), double(distance));
        return;
    }
    distance_ = distance;
    // Without this the rebuild would measure the anchors again and discard the value just set.
    autoDistance_ = false;
    rebuild();
}

void DistanceJoint2D::setAutoConfigureDistance(bool autoDistance) {
    autoDistance_ = autoDistance;
    rebuild();
}

void DistanceJoint2D::setMaxDistanceOnly(bool maxOnly) {
    maxOnly_ = maxOnly;
    rebuild();
}

// Spring.

b2Joint* SpringJoint2D::create(const detail::JointFrame2D& f) {
    b2DistanceJointDef def;
    fillAB(def, f);
    if (autoDistance_)
        distance_ = std::max(b2Distance(f.selfAnchor, f.otherAnchor), b2_linearSlop);
    def.length = distance_;
    // A real spring gets a range that never stops it, leaving the stiffness alone to pull toward
    // the length. b2LinearStiffness derives that stiffness from the masses: 1 Hz on an effective
    // mass of 2 kg gives 2 * (2π)² ≈ 79 N/m.
    if (frequency_ > 0.f) {
        def.minLength = 0.f;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA, def.bodyB);
    } else { // no spring at all would let the bodies drift apart; zero frequency means stiff
        def.minLength = def.maxLength = distance_;
    }
    return f.world->CreateJoint(&def);
}

// Changes a soft spring in place, but rebuilds when the frequency crosses zero in either
// direction. Rigid and soft joints differ in their length limits, which create() chooses, and
// equal limits on the live joint show that it was made rigid.
void SpringJoint2D::applySpring() {
    if (!joint_)
        return;
    if (frequency_ <= 0.f) {
        rebuild();
        return;
    }
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (j->GetMinLength() == j->GetMaxLength()) { // it was rigid
        rebuild();
        return;
    }
    float stiffness = 0.f, damping = 0.f;
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::setDistance(float distance) {
    if (!(distance > 0.f) || !std::isfinite(distance)) {
        ZEN_LOG_ERROR("physics2d", "%s: SpringJoint2D distance %g rejected (expected > 0)",
                      object().path().c_str(), double(distance));
        return;
    }
    distance_ = distance;
    autoDistance_ = false;
    if (joint_)
        static_cast<b2DistanceJoint*>(joint_)->SetLength(distance);
}

void SpringJoint2D::setAutoConfigureDistance(bool autoDistance) {
    autoDistance_ = autoDistance;
    rebuild();
}

void SpringJoint2D::setFrequency(float hz) {
    if (rejectNegative(*this, "frequency", hz))
        return;
    frequency_ = hz;
    applySpring();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    if (rejectNegative(*this, "dampingRatio", ratio))
        return;
    dampingRatio_ = ratio;
    applySpring();
}

// Wheel.

b2Joint* WheelJoint2D::create(const detail::JointFrame2D& f) {
    // The chassis is A, so the axis lives in its frame and the motor turns the wheel against it.
    b2WheelJointDef def;
    def.bodyA = f.self;
    def.bodyB = f.other;
    def.localAnchorA = f.self->GetLocalPoint(f.selfAnchor);
    def.localAnchorB = f.other->GetLocalPoint(f.otherAnchor);
    float a = suspension_.angle * kDeg2Rad;
    // The angle is a world direction, 90° giving (0, 1), and is converted to the chassis frame.
    // From then on the axis turns with the chassis.
    def.localAxisA = f.self->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
    def.collideConnected = f.collide;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, def.bodyA,
                      def.bodyB);
    return f.world->CreateJoint(&def);
}

void WheelJoint2D::applySpring() {
    auto* j = static_cast<b2WheelJoint*>(joint_);
    if (!j)
        return;
    float stiffness = 0.f, damping = 0.f;
    b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, j->GetBodyA(),
                      j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->GetBodyA()->SetAwake(true);
}

void WheelJoint2D::setSuspension(JointSuspension2D suspension) {
    // The whole suspension is checked before any of it is stored, so a refused value leaves the
    // old settings intact.
    if (rejectNegative(*this, "suspension frequency", suspension.frequency) ||
        rejectNegative(*this, "suspension dampingRatio", suspension.dampingRatio) ||
        !std::isfinite(suspension.angle))
        return;
    // The axis is fixed when the joint is created, so a new angle needs a rebuild. Frequency and
    // damping alone go to the live joint, which keeps its state.
    bool axisChanged = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    if (axisChanged)
        rebuild();
    else
        applySpring();
}

void WheelJoint2D::setUseMotor(bool use) {
    useMotor_ = use;
    if (joint_)
        static_cast<b2WheelJoint*>(joint_)->EnableMotor(use);
}

void WheelJoint2D::setMotor(JointMotor2D motor) {
    if (rejectNegative(*this, "maxMotorTorque", motor.maxMotorTorque))
        return;
    motor_ = motor;
    if (auto* j = static_cast<b2WheelJoint*>(joint_)) {
        j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(motor.maxMotorTorque);
        // Body B is the wheel here, the one the motor spins.
        j->GetBodyB()->SetAwake(true);
    }
}

float WheelJoint2D::jointTranslation() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointTranslation() : 0.f;
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRad2Deg : 0.f;
}

} // namespace zen
