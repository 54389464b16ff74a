/*
 * Turns the properties of a patch into one PatchDrawData record and passes it to the renderer's
 * drawPatch. The handlers registered here for "Patch", "Fill" and "Fill3" find the object's render
 * target and go through drawPatchOn, which filters by type and visibility before patchDrawData
 * collects the record. Vertices come from the patch's vertexRows as they stand, so a caller that
 * wants them placed differently must set those rows before asking for the record.
 */
#include "plot2d/patch_draw.hpp"

#include <string>
#include <vector>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/patch_object.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// A NaN or infinite reading gives the fallback, so the drawer gets a finite number as long as the
// fallback is one.
double doubleOr(const GraphicsBase& o, const char* name, double fallback) {
    const double d = o.getDoubleProperty(name);
    return std::isfinite(d) ? d : fallback;
}

void drawPatchObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPatchOn(*render, object);
}

const TypeHandlerRow patchTypeHandlers[] = {
    {"Patch", &drawPatchObject, nullptr},
    {"Fill", &drawPatchObject, nullptr},
    {"Fill3", &drawPatchObject, nullptr},
};
// The comma expression exists for its side effect: the handlers are registered while this file's
// statics are initialised, and the 0 only gives the constant a value.
const int patchTypeHandlersEntered = (registerTypeHandlers(patchTypeHandlers), 0);

}  // namespace

PatchDrawData patchDrawData(const PatchObject& patch) {
    PatchDrawData p;
    p.faces = patch.getMatrixProperty("Faces");
    p.vertices = patch.vertexRows;
    // Must run before colorRows is read below, or the record would carry the colours of an earlier
    // state.
    patch.updateColors();
    p.colours.reserve(patch.colorRows.size());
    // Rows shorter than three are padded with 0, so a row holding just 0.5 becomes 0.5, 0, 0.
    for (const auto& r : patch.colorRows)
        p.colours.push_back({r.size() > 0 ? r[0] : 0.0, r.size() > 1 ? r[1] : 0.0, r.size() > 2 ? r[2] : 0.0});
    p.alphas = patch.alphaValues();
    // Takes the first column alone; empty rows are skipped, so cdata can have fewer entries than
    // the property has rows.
    for (const auto& r : patch.getMatrixProperty("FaceVertexCData"))
        if (!r.empty()) p.cdata.push_back(r[0]);
    p.faceColor = patch.getPropertyValue("FaceColor");
    p.edgeColor = patch.getPropertyValue("EdgeColor");
    p.faceAlpha = patch.getPropertyValue("FaceAlpha");
    p.edgeAlpha = patch.getPropertyValue("EdgeAlpha");
    p.faceLighting = patch.getStringProperty("FaceLighting");
    p.edgeLighting = patch.getStringProperty("EdgeLighting");
    p.backFaceLighting = patch.getStringProperty("BackFaceLighting");
    // Normals are copied only in manual mode; otherwise the record's field keeps its initial
    // state. Vertex normals follow the same rule.
    if (equalsIgnoringCase(patch.getStringProperty("FaceNormalsMode"), "manual"))
        p.faceNormals = patch.getMatrixProperty("FaceNormals");
    if (equalsIgnoringCase(patch.getStringProperty("VertexNormalsMode"), "manual"))
        p.vertexNormals = patch.getMatrixProperty("VertexNormals");
    p.ambientStrength = doubleOr(patch, "AmbientStrength", 0.3);
    p.diffuseStrength = doubleOr(patch, "DiffuseStrength", 0.6);
    p.specularStrength = doubleOr(patch, "SpecularStrength", 0.9);
    p.specularExponent = doubleOr(patch, "SpecularExponent", 10);
    p.specularColorReflectance = doubleOr(patch, "SpecularColorReflectance", 1);
    p.lineStyle = patch.getStringProperty("LineStyle");
    p.lineWidth = doubleOr(patch, "LineWidth", 0.5);
    p.clipping = !equalsIgnoringCase(patch.getStringProperty("Clipping"), "off");
    const StyleRecord marker = patch.markerStyle();
    p.marker = marker.marker;
    p.markerEdgeColor = marker.edgeColor;
    p.markerFaceColor = marker.faceColor;
    p.markerStyle.marker = marker.marker;
    p.markerStyle.markerSize = marker.markerSize;
    // Marker outlines share the patch's line width, so p.lineWidth has to be filled in before
    // this.
    p.markerStyle.lineWidth = p.lineWidth;
    p.markerStyle.edgeColor = marker.edgeColor;
    p.markerStyle.faceColor = marker.faceColor;
    p.lights = activeLightCount(HandleRegistry::instance().find(patch.parent));
    return p;
}

void drawPatchOn(OpenglRender& render, GraphicsBase* object) {
    // The cast gives null both for a null object and for one that is not a patch, so one test
    // covers both.
    const auto* patch = dynamic_cast<const PatchObject*>(object);
    if (!patch || equalsIgnoringCase(patch->getStringProperty("Visible"), "off")) return;
    drawPatch(render, patchDrawData(*patch));
}

}  // namespace zelv::graph
