// Rigid bodies, forces, wheel joints and solid contacts, driven through real physics steps.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sg::test {
namespace {

using Bodies = PhysicsTest;

// Pushes its body every physics step, as game code does in fixedUpdate.
struct Thruster : Component {
  Vec2 force;
  void fixedUpdate() override { gameObject().getComponent<Rigidbody2D>()->addForce(force); }
};

TEST_F(Bodies, AForceGreaterThanItsWeightLiftsABody) {
  struct Case {
    const char* name;
    float lift;      // newtons up, on a 2 kg body
    float expectDy;  // after 1 s, from s = a t^2 / 2 with a = lift / 2 - 9.81
  };
  const Case cases[] = {{"no force: it falls", 0, -4.905f},
                        {"its weight: it floats", 2 * 9.81f, 0},
                        {"twice its weight: it rises", 4 * 9.81f, 4.905f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& box = add("Box", {0, 10});
    auto& rb = box.addComponent<Rigidbody2D>();
    rb.mass = 2;
    collider(box).size = {0.5f, 0.5f};
    box.addComponent<Thruster>().force = {0, c.lift};
    frames(50);
    float dy = box.transform().position().y - 10;
    EXPECT_NEAR(dy, c.expectDy, 0.15f);  // semi-implicit Euler gains a step's worth
    EXPECT_NEAR(rb.velocity.y, (c.lift / 2 - 9.81f), 0.05f);
    destroy(box);
    frames(1);
  }
}

TEST_F(Bodies, AnImpulseChangesTheVelocityAtOnceAndAForceOverOneStep) {
  physics.setGravity({0, 0});
  GameObject& puck = add("Puck");
  auto& rb = puck.addComponent<Rigidbody2D>();
  rb.mass = 0.5f;
  collider<CircleCollider2D>(puck);
  frames(1);

  rb.addForce({1, 0}, ForceMode2D::Impulse);  // 1 N s on 0.5 kg: 2 m/s
  EXPECT_NEAR(rb.velocity.x, 2, 1e-5f);
  rb.addForce({0, 50}, ForceMode2D::Force);   // 50 N for 0.02 s on 0.5 kg: +2 m/s
  frames(1);
  EXPECT_NEAR(rb.velocity.x, 2, 1e-4f);
  EXPECT_NEAR(rb.velocity.y, 2, 1e-4f);
  EXPECT_NEAR(puck.transform().position().x, 0.04f, 1e-4f);
  frames(1);  // the force lasted one step only
  EXPECT_NEAR(rb.velocity.y, 2, 1e-4f);
}

TEST_F(Bodies, TransformsAndBodiesStayInStep) {
  physics.setGravity({0, 0});
  GameObject& ball = add("Ball", {0, 0});
  auto& rb = ball.addComponent<Rigidbody2D>();
  collider<CircleCollider2D>(ball);
  rb.velocity = {1, 0};
  rb.angularVelocity = 90;
  rb.angularDrag = 0;
  frames(10);
  EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ball.transform().eulerAngles().z, 18, 1e-3f);

  ball.transform().setPosition({-5, 3, 0});  // code moves it: the body follows, keeping its speed
  frames(1);
  EXPECT_NEAR(ball.transform().position().x, -4.98f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(rb.velocity.x, 1, 1e-4f);

  rb.bodyType = RigidbodyType2D::Static;  // and a field change takes at the next step
  rb.velocity = {};
  frames(3);
  EXPECT_NEAR(ball.transform().position().x, -4.98f, 1e-4f);
}

TEST_F(Bodies, ASolidContactGivesOneCollisionEnterToBothSidesSeenFromEach) {
  GameObject& floor = add("Floor", {0, -0.5f});
  collider(floor).size = {20, 1};
  record(floor);
  GameObject& crate = add("Crate", {0, 2});
  crate.addComponent<Rigidbody2D>();
  collider(crate);
  struct Impact : Component {
    std::vector<Vec2> normals, speeds;
    bool otherHasBody = true;
    void onCollisionEnter(const Collision2D& c) override {
      normals.push_back(c.contacts().empty() ? Vec2{} : c.contacts()[0].normal);
      speeds.push_back(c.relativeVelocity);
      otherHasBody = c.rigidbody != nullptr;
    }
  };
  auto& impact = crate.addComponent<Impact>();
  record(crate);
  frames(100);  // falls 1.5 units, lands and rests

  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("collision"), std::string::npos);
  ASSERT_EQ(impact.normals.size(), 1u);
  EXPECT_NEAR(impact.normals[0].y, 1, 1e-3f);  // from the floor towards the crate
  EXPECT_GT(impact.speeds[0].y, 4);            // the floor rushing up at it, about 5.4 m/s
  EXPECT_FALSE(impact.otherHasBody);           // the floor has no body
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

struct Car {
  GameObject* body;
  WheelJoint2D* rear;
  WheelJoint2D* front;
  Rigidbody2D* rearWheel;
};

class WheelJoints : public PhysicsTest {
 protected:
  Car buildCar() {
    collider(add("Floor", {0, -0.5f})).size = {200, 1};
    GameObject& body = add("Car", {0, 1});
    body.addComponent<Rigidbody2D>().mass = 10;
    collider(body).size = {2, 0.5f};
    Car car{&body, nullptr, nullptr, nullptr};
    for (float x : {-0.8f, 0.8f}) {
      GameObject& wheel = add(x < 0 ? "RearWheel" : "FrontWheel", {x, 0.4f});
      auto& wrb = wheel.addComponent<Rigidbody2D>();
      collider<CircleCollider2D>(wheel).radius = 0.4f;
      wheel.getComponent<CircleCollider2D>()->friction = 1;
      auto& joint = body.addComponent<WheelJoint2D>();
      joint.connectedBody.reset(&wrb);
      joint.anchor = {x, -0.6f};
      joint.motor = {0, 500};
      (x < 0 ? car.rear : car.front) = &joint;
      if (x < 0) car.rearWheel = &wrb;
    }
    return car;
  }
};

TEST_F(WheelJoints, MotorsTurnTheWheelsAndTheCarDrivesAlong) {
  Car car = buildCar();
  frames(25);  // settle on the springs
  float x0 = car.body->transform().position().x;
  EXPECT_NEAR(x0, 0, 0.05f);

  for (WheelJoint2D* j : {car.rear, car.front}) {
    j->useMotor = true;
    j->motor.motorSpeed = -360;  // clockwise: rolls towards +x
  }
  frames(100);
  float x1 = car.body->transform().position().x;
  // One turn a second of a 0.4 radius wheel covers about 2.5 units a second.
  EXPECT_GT(x1 - x0, 3.5f);
  EXPECT_NEAR(car.rear->jointSpeed(), -360, 20);
  EXPECT_LT(car.rearWheel->gameObject().transform().eulerAngles().z, -360);  // turned more than once

  for (WheelJoint2D* j : {car.rear, car.front}) j->motor.motorSpeed = 360;  // set at run time: reverse
  frames(150);
  EXPECT_LT(car.body->transform().position().x, x1 - 2);
  EXPECT_LT(car.body->getComponent<Rigidbody2D>()->velocity.x, -1.5f);
}

TEST_F(WheelJoints, WithTheMotorOffTheCarRollsOnlyByItself) {
  Car car = buildCar();
  car.rear->motor.motorSpeed = -360;  // a speed, but the motor is off
  frames(100);
  EXPECT_NEAR(car.body->transform().position().x, 0, 0.05f);
  EXPECT_NEAR(car.body->getComponent<Rigidbody2D>()->velocity.x, 0, 0.01f);
}

TEST_F(WheelJoints, ADestroyedWheelLeavesTheCarFreeNotPinnedToTheWorld) {
  Car car = buildCar();
  frames(25);
  log::clearHistory();
  destroy(car.front->connectedBody->gameObject());
  frames(1);
  auto& rb = *car.body->getComponent<Rigidbody2D>();
  rb.addForce({30, 0}, ForceMode2D::Impulse);  // a shove; the car rolls on its rear wheel and skids
  frames(25);
  EXPECT_GT(car.body->transform().position().x, 0.5f);
  int reports = 0;
  for (const auto& line : log::history())
    if (line.text.find("WheelJoint2D on /Car: its connectedBody was destroyed") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(Bodies, AJointWithoutABodyOnItsObjectIsReportedOnce) {
  log::clearHistory();
  GameObject& o = add("Loose");
  o.addComponent<WheelJoint2D>();
  frames(5);
  int reports = 0;
  for (const auto& line : log::history())
    if (line.text.find("WheelJoint2D on /Loose: needs an enabled Rigidbody2D") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace sg::test
