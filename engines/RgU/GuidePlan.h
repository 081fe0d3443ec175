#pragma once
// The route the guidance engine guides along: the demo map's links in driving order as one
// polyline with distances from the start, the manoeuvres at the junctions between them (turn
// codes below), the highway facilities and speed cameras on the way, and the travel time. Built
// once when a route is prepared; read by every guidance step.

#include <cstdint>
#include <string>
#include <vector>

#include "DemoRecords.h"
#include "base/Geometry.h"

// Turn codes of the guidance record (the turn panel's icons: 0-22 first family, 23-53 second,
// 102-104 further manoeuvres).
enum : std::uint8_t {
    TURN_STRAIGHT = 0,
    TURN_SLIGHT_RIGHT = 1,
    TURN_RIGHT = 2,
    TURN_SHARP_RIGHT = 3,
    TURN_UTURN = 4,
    TURN_SHARP_LEFT = 5,
    TURN_LEFT = 6,
    TURN_SLIGHT_LEFT = 7,
    TURN_HIGHWAY_ENTRY = 26,
    TURN_HIGHWAY_EXIT = 27,
    TURN_JUNCTION = 28,
    TURN_WAYPOINT = 102,
    TURN_TOLLGATE = 103,
    TURN_GOAL = 104,
    TURN_NONE = 255,
};

// A camera the user registered (a point of the group "사용자카메라"): the low 16 bits of its point
// id and the camera on the link it lies on.
struct GuideUserCamera {
    std::uint16_t id;
    DemoFeature camera;
};

// The demo map as the guidance engine reads it.
struct GuideMap {
    std::vector<DemoNode> nodes;
    std::vector<DemoLink> links;
    std::vector<DemoName> names;
    std::vector<DemoShape> shapes;   // by link
    std::vector<DemoNode> points;
    std::vector<DemoFacility> facilities;
    std::vector<DemoFeature> cameras;
    std::vector<GuideUserCamera> userCameras;
    std::vector<DemoSign> signs;
    std::vector<DemoJunctionPicture> junctionPictures; // Korea.gjp, when it lies beside the data
    std::u16string RoadName(std::uint32_t link) const;
};

// A link of the route in driving order.
struct PlanLink {
    std::uint32_t link;
    bool forward;       // driven from `from` to `to`
    double start;       // metres from the route start
    double length;
    double seconds;     // travel time from the route start to its start
};

struct PlanTurn {
    double at;          // metres from the route start
    std::uint8_t code;
    LonLat pos;
    std::u16string name;      // turn-point name: the road taken
    std::u16string direction; // "... 방면"
    bool highway;       // announced at highway distances
    int lanes;          // lanes of the road before it
    std::size_t link = 0; // index in the plan's links of the link taken at the turn
    LonLat before{};      // the shape point before the junction on the road arriving
};

struct PlanFacility {
    double at;
    DemoFacility facility;
};

// A section speed enforcement on the route: from start to end metres, its limit and end point.
struct PlanSection {
    double start, end;
    int limit;
    LonLat startPos, endPos;
};

struct PlanCamera {
    double at;
    DemoFeature camera;
    int userId = -1; // the point id (low 16 bits) of a user camera; -1 a camera of the map data
};

class GuidePlan {
public:
    // Builds the plan from the links in driving order (link index, forward), cut at the start and
    // goal projections, with waypoint positions. The waypoints are manoeuvres (announced, shown as
    // the next guidance point) unless passPoints is set: then they are only points the route
    // passes, measured along it. False when a link is unknown or not connected.
    bool Build(const GuideMap& map, const std::vector<std::pair<std::uint32_t, bool>>& links, const LonLat& start,
               const LonLat& goal, const std::vector<LonLat>& waypoints, bool passPoints = false);

    // Metres along the route of the point nearest to pos, searched near hint first; off receives the
    // distance from the route in metres.
    double Project(const LonLat& pos, double hint, double* off) const;
    // The link of the route at a distance, and whether it is a highway main-line link.
    const PlanLink* LinkAt(double at) const;
    // Seconds from the start to a distance.
    double SecondsAt(double at) const;
    // The distance of the first waypoint beyond a distance, or the goal's when none is.
    double NextStopAfter(double at) const;
    // The way the route leads at a distance: the compass bearing (degrees, north 0, clockwise) of
    // its segment there.
    double BearingAt(double at) const;

    double Length() const { return m_length; }
    double Seconds() const { return m_seconds; }
    const std::vector<PlanTurn>& Turns() const { return m_turns; }
    const std::vector<PlanFacility>& Facilities() const { return m_facilities; }
    const std::vector<PlanCamera>& Cameras() const { return m_cameras; }
    const std::vector<PlanSection>& Sections() const { return m_sections; }
    const std::vector<PlanLink>& Links() const { return m_links; }
    const std::vector<double>& WaypointsAt() const { return m_waypointsAt; }
    bool Empty() const { return m_points.size() < 2; }
    // Takes the user camera of that point id at that position off the route; the index it had in
    // Cameras(), or -1 when the route has none such.
    int DropUserCamera(std::uint16_t id, const LonLat& pos);

private:
    void AddPoint(const LonLat& p);
    double Along(std::size_t segment, const LonLat& nearest) const;

    std::vector<LonLat> m_points;
    std::vector<double> m_cum; // metres from the start to each point
    std::vector<PlanLink> m_links;
    std::vector<PlanTurn> m_turns;
    std::vector<PlanFacility> m_facilities;
    std::vector<PlanCamera> m_cameras;
    std::vector<PlanSection> m_sections;
    std::vector<double> m_waypointsAt;
    double m_length = 0;
    double m_seconds = 0;
};

// Metres between two positions.
double PlanMetres(const LonLat& a, const LonLat& b);
