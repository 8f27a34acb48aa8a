/*
 * Builds a walkable surface from triangles and box obstacles with Recast, then answers
 * nearest-point and path queries on it with Detour. Build turns the geometry into a voxel grid,
 * filters and carves it, shrinks it by the agent radius, traces it into polygons and packs those
 * into a single Detour tile. Each stage feeds the next, so the order is fixed, and a failure logs
 * its stage and returns null. FindPath snaps both ends to polygons, finds a chain of polygons
 * between them and pulls it tight into corners.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
// Caps the grid at 16,777,216 columns, which bounds memory and build time; long long because width
// times height can overflow int.
constexpr long long kMaxCells = 4096LL * 4096LL;
using nav::IsFinite;

// Recast objects must go back through their matching free function. Passing it as a template
// argument keeps the deleter empty.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

void Put(float* out, Vec3 v) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
Vec3 Get(const float* in) { return {in[0], in[1], in[2]}; }

// Convex hull (x, z) of a box's corners, for carving a rotated box.
std::vector<Vec3> Footprint(const NavBox& box, float& minY, float& maxY) {
  std::vector<Vec3> pts;
  minY = std::numeric_limits<float>::max();
  maxY = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives +x, -y, +z.
    Vec3 local{(i & 1 ? 1.0f : -1.0f) * box.halfExtents.x, (i & 2 ? 1.0f : -1.0f) * box.halfExtents.y,
               (i & 4 ? 1.0f : -1.0f) * box.halfExtents.z};
    Vec3 p = box.center + box.rotation * local;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    pts.push_back({p.x, 0, p.z});
  }
  // Both hull passes need the points in order of x, then z.
  std::sort(pts.begin(), pts.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  std::vector<Vec3> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass walks back along the other side, and t stops it from popping points of the
  // first. Popping at a cross product of 0 also drops repeated points, so the eight corners of an
  // unrotated box reduce to four.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The last point repeats the first, so it is cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

struct NavMesh::Poly {
  dtPolyRef ref;
  Vec3 point;
};

void NavMeshInput::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, bool walkable) {
  triangles.push_back({a, b, c, walkable});
  // The quad is split along a-c, so its corners must be given in order around the edge.
  triangles.push_back({a, c, d, walkable});
}

NavMesh::~NavMesh() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshInput& input, const NavMeshSettings& s) {
  auto fail = [](const char* what) {
    LOG_ERROR("NavMesh: build failed: {}", what);
    return std::shared_ptr<NavMesh>();
  };
  if (input.triangles.empty()) return fail("no ground triangles");
  // The negated comparisons also reject NaN; both cell sizes are divisors further down.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
      !(s.agentMaxClimb >= 0) || !IsFinite(s.snapExtents))
    return fail("bad settings");

  // Flat vertex list; walkable marks from the slope (either winding counts as upward).
  std::vector<float> verts;
  std::vector<unsigned char> areas;
  verts.reserve(input.triangles.size() * 9);
  // A slope limit of 45 degrees gives 0.707: a triangle is walkable while the vertical part of its
  // unit normal is at least that.
  const float minNormalY = std::cos(s.agentMaxSlope * kDeg2Rad);
  bool anyWalkable = false;
  size_t skipped = 0;
  for (const NavTriangle& t : input.triangles) {
    // Skipping comes before anything is appended, so verts and areas stay in step at nine floats
    // per mark.
    if (!IsFinite(t.a) || !IsFinite(t.b) || !IsFinite(t.c)) {
      ++skipped;
      continue;
    }
    for (Vec3 v : {t.a, t.b, t.c}) verts.insert(verts.end(), {v.x, v.y, v.z});
    Vec3 n = Cross(t.b - t.a, t.c - t.a).Normalized();
    bool walk = t.walkable && std::abs(n.y) >= minNormalY;
    anyWalkable |= walk;
    // Unwalkable triangles stay in, because as solid geometry they still block space and headroom.
    areas.push_back(walk ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }
  if (skipped > 0) LOG_ERROR("NavMesh: skipped {} triangles with non-finite corners", skipped);
  if (!anyWalkable) return fail("no walkable ground triangles");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent: with ch 0.3, a height of 2 needs 7 cells (6.67 rounded up)
  // and a climb of 0.5 allows 1 (1.67 rounded down).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The region settings are side lengths in cells, squared into areas: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Detour polygons hold at most six vertices.
  cfg.maxVertsPerPoly = 6;
  // The spacing is given in cells; below 0.9 it becomes 0, which turns detail sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // room above the highest floor
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return fail("empty bounds");
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) return fail("ground too large for the cell size");

  rcContext ctx(false);
  HeightfieldPtr hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  if (!rcRasterizeTriangles(&ctx, verts.data(), areas.data(), static_cast<int>(areas.size()), *hf,
                            cfg.walkableClimb))
    return fail("rasterize");
  // The filters work on solid spans, so they run before the compact field is built from them. The
  // first makes low steps the agent can climb walkable, the others rule out ledges and places
  // without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return fail("compact heightfield");
  hf.reset();

  // Carve obstacles before eroding, so the agent radius keeps agents off them as off walls.
  for (const NavBox& box : input.obstacles) {
    float minY = 0, maxY = 0;
    std::vector<Vec3> hull = Footprint(box, minY, maxY);
    // A box whose outline collapses to a line or a point covers no ground.
    if (hull.size() < 3) continue;
    std::vector<float> poly;
    for (Vec3 p : hull) poly.insert(poly.end(), {p.x, 0.0f, p.z});
    // Starting agentHeight below the box also carves floor that it hangs too low over: with height
    // 2 and a box from 1.5 to 3, the range -0.5 to 3 takes in a floor at 0.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(hull.size()), minY - s.agentHeight, maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // The border is 0 because the whole ground becomes one tile. Regions are grown from the distance
  // field built just above.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("contours");
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  if (pmesh->npolys == 0) return fail("nothing walkable is left");
  // Vertex indices are 16 bits wide and 0xffff is reserved as the null index.
  if (pmesh->nverts >= 0xffff) return fail("too many vertices for one tile");
  // The default dtQueryFilter used by the queries passes only polygons with some flag set, so 0
  // closes a polygon to them.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The arrays are borrowed from pmesh and dmesh, which must live until dtCreateNavMeshData has
  // copied them.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("detour data");

  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = s;
  nav->mesh_ = dtAllocNavMesh();
  if (!nav->mesh_) {
    dtFree(data);
    return fail("detour mesh");
  }
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; after a failure it still has to
  // be freed here.
  if (dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("detour init");
  }
  nav->query_ = dtAllocNavMeshQuery();
  // The node pool limits how far a search can spread, hence the minimum of 64.
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, std::max(64, s.maxSearchNodes))))
    return fail("detour query");
  LOG_INFO("NavMesh: built {} polygons from {} triangles and {} obstacles", pmesh->npolys,
           input.triangles.size(), input.obstacles.size());
  return nav;
}

int NavMesh::polygonCount() const {
  // The const pointer selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh* mesh = mesh_;
  const dtMeshTile* tile = mesh->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

std::optional<NavMesh::Poly> NavMesh::Nearest(Vec3 p) const {
  if (!IsFinite(p)) return std::nullopt;
  dtQueryFilter filter;
  float center[3], extents[3], nearest[3];
  Put(center, p);
  // These are half sizes of a search box on each axis, not a radius.
  Put(extents, settings_.snapExtents);
  dtPolyRef ref = 0;
  // The query can succeed and still find nothing, which shows as a ref of 0.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
    return std::nullopt;
  return Poly{ref, Get(nearest)};
}

std::optional<Vec3> NavMesh::Snap(Vec3 p) const {
  auto poly = Nearest(p);
  if (!poly) return std::nullopt;
  return poly->point;
}

NavPath NavMesh::FindPath(Vec3 from, Vec3 to) const {
  NavPath path;
  auto start = Nearest(from);
  auto end = Nearest(to);
  // The path goes back without corners, which SetDestination treats as Invalid.
  if (!start || !end) return path;
  path.target = end->point;

  dtQueryFilter filter;
  std::vector<dtPolyRef> polys(static_cast<size_t>(std::max(1, settings_.maxPathPolys)));
  int count = 0;
  float startPos[3], endPos[3];
  Put(startPos, start->point);
  Put(endPos, end->point);
  dtStatus st = query_->findPath(start->ref, end->ref, startPos, endPos, &filter, polys.data(), &count,
                                 static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || count == 0) return path;

  // When the end cannot be reached, or the polygon cap cuts the chain short, findPath still
  // succeeds with a chain that stops elsewhere, so the last polygon decides.
  bool complete = polys[count - 1] == end->ref;
  // A partial path heads for the point of its last polygon closest to the end, while path.target
  // keeps the snapped end itself.
  float goal[3];
  if (complete) {
    dtVcopy(goal, endPos);
  } else if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], endPos, goal, nullptr))) {
    return path;
  }

  std::vector<float> corners(polys.size() * 3);
  int cornerCount = 0;
  st = query_->findStraightPath(startPos, goal, polys.data(), count, corners.data(), nullptr, nullptr,
                                &cornerCount, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || cornerCount == 0) return path;

  path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Get(&corners[static_cast<size_t>(i) * 3]));
  // Exact ends, so walking the corners starts where the agent stands and ends on the snapped point.
  path.corners.front() = start->point;
  // Start and goal may coincide and give one corner. Adding a second leaves SetDestination one to
  // walk to after it drops the first.
  if (path.corners.size() == 1) path.corners.push_back(Get(goal));
  path.corners.back() = Get(goal);
  return path;
}

}  // namespace engine
