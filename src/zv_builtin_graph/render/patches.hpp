#pragma once
// Filled shapes: patches of indexed faces, single polygons, boxes, rectangles and ellipses.
#include <string>
#include <vector>

#include "render/opengl_render.hpp"
#include "render/surfaces.hpp"

namespace zelv::graph {

// What the patch drawer reads of a patch object: the faces as rows of 1-based vertex indices
// padded with NaN, the vertex rows of two or three coordinates, the resolved colour rows and
// alpha values (one per face or per vertex) and the colour data (one value per face or vertex).
struct PatchDrawData {
    GridRows faces;
    GridRows vertices;
    ColourRows colours;
    std::vector<double> alphas;
    std::vector<double> cdata;
    value_ptr faceColor, edgeColor, faceAlpha, edgeAlpha;
    std::string faceLighting = "flat", edgeLighting = "none", backFaceLighting = "reverselit";
    // Normals given by the user (one row of three per face or vertex); others are worked out from
    // the faces as drawn.
    GridRows faceNormals, vertexNormals;
    double ambientStrength = 0.3, diffuseStrength = 0.6, specularStrength = 0.9, specularExponent = 10,
           specularColorReflectance = 1;
    std::string lineStyle = "-";
    double lineWidth = 0.5;
    bool clipping = true;
    std::string marker = "none";
    value_ptr markerEdgeColor, markerFaceColor;
    MarkerDrawStyle markerStyle;  // the markers at the vertices
    int lights = 0;               // active lights of the parent axes
};
void drawPatch(OpenglRender& render, const PatchDrawData& patch);

// Unit normals of faces given as rings of vertex indices: Newell's sum over the ring, so concave
// faces come out right, and per vertex the sum of the area-weighted normals of the faces around
// it. A degenerate face or a vertex of no face gets {0, 0, 0}.
struct PatchNormals {
    GridRows faces, vertices;
};
PatchNormals patchNormals(const std::vector<Point3>& vertices, const std::vector<std::vector<std::size_t>>& rings);

// One polygon: a tessellated fill in one colour (fill true), the closed outline (fill false), or
// with shading "interp" quads of four points coloured per point.
void drawFaces(OpenglRender& render, const std::vector<Point3>& points, const LineDrawStyle& style, bool fill,
               bool scaleToSquare, bool clip, bool transform);

// The filled region between two polylines over the same non-decreasing x values (an area band),
// as two triangles per step, split where the lines cross. False when the x values do not suit.
bool fillBand(OpenglRender& render, const std::vector<Point3>& upper, const std::vector<Point3>& lower,
              const LineDrawStyle& style, bool clip);

// A solid box from eight corners: 0-3 one end, 4-7 the other. Sides are shaded to 70 % under
// the lighting keyword "lit".
void drawBox(OpenglRender& render, const std::vector<Point3>& corners, const LineDrawStyle& style,
             const std::string& lighting, bool clip, bool scale);

// The rounded corner radii of a rectangle of w x h for one or two Curvature values.
struct CornerRadii {
    double rx = 0, ry = 0;
    bool rounded = false;
};
CornerRadii cornerRadii(const std::vector<double>& curvature, double w, double h);
// The outline of a rectangle: four quarter arcs of 21 points each when rounded, else its corners.
std::vector<Point3> rectangleOutline(double x, double y, double w, double h, const CornerRadii& radii);
void drawRectangle(OpenglRender& render, const LineDrawStyle& style, const std::vector<double>& curvature, bool fill,
                   bool clip, double x, double y, double w, double h);

// Ellipses at window positions (device pixels, origin bottom left); the radii are one value for
// all or one per centre; style.marker carries the outline's line style.
void drawEllipses(OpenglRender& render, const std::vector<Point3>& centres, const MarkerDrawStyle& style,
                  const std::vector<double>& xRadii, const std::vector<double>& yRadii);

}  // namespace zelv::graph
