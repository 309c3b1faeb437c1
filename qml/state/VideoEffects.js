// The video effects offered in the effect dialog, one FFmpeg filter each.
// An entry's "filter" is the text the effect starts from; a value in square
// brackets is filled from the variable of that name (its "selected" value, or the
// first "value" of its "prop"). The engine reads this same file to decide which
// filters, options and values an effect text may carry, so a filter or option
// that is not listed here never reaches the renderer.
// Every "selected" starts empty: a choice given here would replace the value of
// the active effect each time the dialog reads the current effect back.

var controls = {
    "menu": 0,
    "scrollbar": 1,
    "colorchooser": 2,
    "chromakey": 3,
    "grayscale": 4,
    "huenumber": 5
}

// Menu widths are font-size constants of the scene. The engine evaluates this
// file without a scene, where the widths do not matter.
var menuNarrow = typeof DefFontSizeNormal_x6 === "undefined" ? 0 : DefFontSizeNormal_x6
var menuWide = typeof DefFontSizeNormal_x14 === "undefined" ? 0 : DefFontSizeNormal_x14

// Choices from minimum to maximum in steps of 0.1, both ends included, each
// written with one decimal.
function tenthSteps(minimum, maximum) {
    var list = []
    var steps = Math.round((Math.abs(maximum) + Math.abs(minimum)) / 0.1)
    for (var i = 0; i <= steps; ++i) {
        // Counting in tenths keeps sums such as -1.0 + 10 * 0.1 from printing as "-0.0".
        var text = ((Math.round(minimum * 10) + i) / 10).toFixed(1)
        list.push({ "name": text, "value": text })
    }
    return list
}

// A slider or colour control reads only the first and last value, as its range.
function range(minimum, maximum) {
    return [{ "name": String(minimum), "value": String(minimum) },
            { "name": String(maximum), "value": String(maximum) }]
}

var onepositive = tenthSteps(0.0, 1.0)
var onetoone = tenthSteps(-1.0, 1.0)
var threetothree = tenthSteps(-3.0, 3.0)

var framesAmount = [
    { "name": qsTr("Min"), "value": "2" },
    { "name": "4", "value": "4" },
    { "name": "8", "value": "8" },
    { "name": "16", "value": "16" },
    { "name": "32", "value": "32" },
    { "name": "64", "value": "64" },
    { "name": qsTr("Max"), "value": "129" }
]

var videoEffectsList = [
    {
        "comment": qsTr("Normalize"),
        "filter": "normalize=blackpt=#000000:whitept=#ffffff:smoothing=[smoothing]:independence=1.0:strength=1.0",
        "variables": [
            { "propname": "blackpt", "displayname": qsTr("Minimum"), "proptip": qsTr("The minimum input value"),
              "selected": "", "control": controls.grayscale, "prop": range(0, 255) },
            { "propname": "whitept", "displayname": qsTr("Maximum"), "proptip": qsTr("The maximum input value"),
              "selected": "", "control": controls.grayscale, "prop": range(0, 255) },
            { "propname": "smoothing", "displayname": qsTr("Smoothing"), "proptip": qsTr("How many frames to use"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": framesAmount },
            { "propname": "independence", "displayname": qsTr("Independence"),
              "proptip": qsTr("Independence of channel normalization (0.0 - fully linked, 1.0 - fully independent)"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive },
            { "propname": "strength", "displayname": qsTr("Strength"), "proptip": qsTr("Strength of the effect"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive }
        ]
    },
    {
        "comment": qsTr("Colorize"),
        "filter": "colorize=hue=200:saturation=0.5:lightness=0.5:mix=1.0",
        "variables": [
            { "propname": "hue", "displayname": qsTr("Hue"), "proptip": qsTr("Color hue"),
              "selected": "", "control": controls.huenumber, "prop": range(0, 360) },
            { "propname": "saturation", "proptip": qsTr("Color saturation"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive },
            { "propname": "lightness", "proptip": qsTr("Color lightness"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive },
            { "propname": "mix", "proptip": qsTr("Mix of source lightness"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive }
        ]
    },
    {
        "comment": qsTr("Antiflicker"),
        "filter": "deflicker=mode=[mode]:size=[size]",
        "variables": [
            { "propname": "mode", "displayname": qsTr("Smoothing"), "proptip": qsTr("How to smooth luminance"),
              "selected": "", "control": controls.menu, "controlsize": menuWide,
              "prop": [
                  { "name": qsTr("Arithmetic mean"), "value": "am" },
                  { "name": qsTr("Geometric mean"), "value": "gm" },
                  { "name": qsTr("Harmonic mean"), "value": "hm" },
                  { "name": qsTr("Quadratic mean"), "value": "qm" },
                  { "name": qsTr("Cubic mean"), "value": "cm" },
                  { "name": qsTr("Power mean"), "value": "pm" },
                  { "name": qsTr("Median"), "value": "median" }
              ] },
            { "propname": "size", "displayname": qsTr("Amount of frames"), "proptip": qsTr("How many frames to use"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": framesAmount }
        ]
    },
    {
        "comment": qsTr("Sharpen"),
        "filter": "cas=strength=[strength]",
        "variables": [
            { "propname": "strength", "proptip": qsTr("Sharpening strength"),
              "selected": "", "control": controls.scrollbar, "prop": range(1, 100) }
        ]
    },
    {
        "comment": qsTr("Average Blur"),
        "filter": "avgblur=sizeX=[sizeX]",
        "variables": [
            { "propname": "sizeX", "displayname": qsTr("Radius"), "proptip": qsTr("Blur radius size"),
              "selected": "", "control": controls.scrollbar, "prop": range(1, 50) }
        ]
    },
    {
        "comment": qsTr("Gaussian Blur"),
        "filter": "gblur=sigma=0.5:steps=1",
        "variables": [
            { "propname": "sigma", "displayname": qsTr("Sigma"), "proptip": qsTr("Standard deviation"),
              "selected": "", "control": controls.menu, "controlsize": menuNarrow, "prop": onepositive },
            // FFmpeg's gblur takes at most 6 steps and refuses the whole graph above that.
            { "propname": "steps", "displayname": qsTr("Steps"), "proptip": qsTr("Number of steps for approximation"),
              "selected": "", "control": controls.scrollbar, "prop": range(1, 6) }
        ]
    },
    {
        "comment": qsTr("Spatial Smoothing"),
        "filter": "bilateral=sigmaS=[sigmaS]:sigmaR=[sigmaR]:",
        "variables": [
            { "propname": "sigmaS", "displayname": qsTr("Spatial weight"), "proptip": qsTr("Spatial weight"),
              "selected": "", "control": controls.scrollbar, "prop": range(0, 1000) },
            { "propname": "sigmaR", "displayname": qsTr("Range weight"), "proptip": qsTr("Range weight"),
              "selected": "", "control": controls.scrollbar, "prop": range(0, 100) }
        ]
    }
]
