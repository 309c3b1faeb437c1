#pragma once

// The property table of WebcamGlobal: one line per notifying property.
//
// Columns: type, name, setter, notify signal, signal (Own: this row declares
// the notify signal; Shared: an earlier row already did), default value, kind,
// whether the setter also emits the common changed(), and scope.
//
// Kinds (what the table generates):
//   Plain       member, getter, setter that stores and emits on every write
//   Differs     member, getter, setter that does nothing for an equal value
//   Custom      member, getter; the setter is written by hand
//   CustomGet   member; getter and setter written by hand
//   ReadOnly    member, getter; not writable from QML (the object sets it)
//   ReadOnlyGet member; hand-written getter; not writable from QML
//   Internal    member, getter, plain setter that QML cannot call
//   Derived     no member; hand-written getter; not writable from QML
//   DerivedRW   no member; getter and setter written by hand
//
// Scope tells what a project reset does with the value:
//   Project  returns to the default of a freshly built object
//   App      an application-level value: kept across new, open and close
//   Session  live state the reset leaves alone

// clang-format off
#define WG_PROPERTIES(X) \
    /* ---- camera and live view ---- */ \
    X(bool,    connected,               setConnected,               connectedChanged,               Own,    false,  Custom,    false, App) \
    X(bool,    ready,                   setReady,                   readyChanged,                   Own,    false,  Plain,     false, App) \
    X(bool,    busy,                    setBusy,                    busyChanged,                    Own,    false,  Plain,     false, Session) \
    X(bool,    paused,                  setPaused,                  pausedChanged,                  Own,    false,  Custom,    false, App) \
    X(qreal,   fps,                     setFps,                     fpsChanged,                     Own,    0.0,    Custom,    false, App) \
    X(int,     width,                   setWidth,                   widthChanged,                   Own,    0,      Custom,    false, App) \
    X(int,     height,                  setHeight,                  heightChanged,                  Own,    0,      Custom,    false, App) \
    X(int,     scaledWidth,             _,                          scaledSizeChanged,              Own,    _,      Derived,   false, Session) \
    X(int,     scaledHeight,            _,                          scaledSizeChanged,              Shared, _,      Derived,   false, Session) \
    X(int,     maxScreenWidth,          setMaxScreenWidth,          maxScreenWidthChanged,          Own,    711,    Plain,     false, App) \
    X(int,     maxScreenHeight,         setMaxScreenHeight,         maxScreenHeightChanged,         Own,    400,    Plain,     false, App) \
    X(float,   camScale,                setCamScale,                camScaleChanged,                Own,    1.0f,   Plain,     false, App) \
    X(qreal,   displayScale,            setDisplayScale,            displayScaleChanged,            Own,    1.0,    Custom,    false, Project) \
    X(qreal,   coordSystemWidth,        setCoordSystemWidth,        coordSystemWidthChanged,        Own,    100.0,  Custom,    false, App) \
    X(qreal,   coordSystemHeight,       setCoordSystemHeight,       coordSystemHeightChanged,       Own,    100.0,  Custom,    false, App) \
    X(qreal,   coordSystemScale,        setCoordSystemScale,        coordSystemScaleChanged,        Own,    1.0,    Plain,     false, Project) \
    X(qreal,   camScaleFactor,          setCamScaleFactor,          camScaleFactorChanged,          Own,    1.0,    Custom,    false, Project) \
    X(int,     powerFactor,             setPowerFactor,             powerFactorChanged,             Own,    40,     Custom,    false, App) \
    X(int,     camindex,                setCamindex,                camIndexChanged,                Own,    0,      Differs,   false, App) \
    X(int,     connectedCamIndex,       setConnectedCamIndex,       connectedCamIndexChanged,       Own,    0,      Plain,     false, App) \
    X(int,     lastWebcamIndex,         setLastWebcamIndex,         lastWebcamIndexChanged,         Own,    0,      Plain,     false, Session) \
    X(QString, cameraName,              setCameraName,              cameraNameChanged,              Own,    {},     Plain,     false, App) \
    X(QString, realCameraName,          setRealCameraName,          realCameraNameChanged,          Own,    {},     Plain,     false, App) \
    X(QString, cameraErrorString,       setCameraErrorString,       cameraErrorStringChanged,       Own,    {},     Plain,     false, Project) \
    X(QString, cameraMessageText,       setCameraMessageText,       cameraMessageTextChanged,       Own,    {},     Plain,     false, Session) \
    X(bool,    closeWhenDisconnected,   setCloseWhenDisconnected,   closeWhenDisconnectedChanged,   Own,    false,  Internal,  false, Session) \
    X(bool,    cameraZoomed,            setCameraZoomed,            cameraZoomedChanged,            Own,    false,  Plain,     false, Session) \
    X(bool,    cameraToolsOn,           setCameraToolsOn,           cameraToolsOnChanged,           Own,    false,  Plain,     false, Project) \
    X(bool,    cameraPanModeOn,         setCameraPanModeOn,         cameraPanModeOnChanged,         Own,    true,   CustomGet, false, Project) \
    X(bool,    focusFrameOn,            setFocusFrameOn,            focusFrameOnChanged,            Own,    false,  Plain,     false, Project) \
    X(bool,    histogramOn,             setHistogramOn,             histogramOnChanged,             Own,    true,   Plain,     false, App) \
    X(bool,    ramHistogramOn,          setRamHistogramOn,          ramHistogramOnChanged,          Own,    false,  Plain,     false, Project) \
    X(QString, uptime,                  setUptime,                  uptimeChanged,                  Own,    {},     Plain,     false, Project) \
    X(QString, camboxState,             setCamboxState,             camboxStateChanged,             Own,    QStringLiteral("--"), Differs, false, Project) \
    X(bool,    inactivityWatchOn,       setInactivityWatchOn,       inactivityWatchOnChanged,       Own,    false,  Plain,     false, App) \
    X(int,     inactivityElapsed,       setInactivityElapsed,       inactivityElapsedChanged,       Own,    0,      Differs,   false, Project) \
    X(int,     inactivityMaximum,       setInactivityMaximum,       inactivityMaximumChanged,       Own,    90,     Custom,    false, App) \
    X(bool,    userIsInactive,          _,                          userIsInactiveChanged,          Own,    false,  ReadOnly,  false, Session) \
    X(bool,    applyDigitalExposure,    setApplyDigitalExposure,    applyDigitalExposureChanged,    Own,    false,  Plain,     true,  Project) \
    X(int,     digitalExposure,         setDigitalExposure,         digitalExposureChanged,         Own,    digitalExposureDef, Custom, true, Project) \
    X(bool,    applyCameraWB,           setApplyCameraWB,           applyCameraWBChanged,           Own,    false,  Plain,     false, Project) \
    X(bool,    preserveHighlights,      setPreserveHighlights,      preserveHighlightsChanged,      Own,    false,  Plain,     false, Project) \
    X(int,     preserveHighlightsValue, setPreserveHighlightsValue, preserveHighlightsValueChanged, Own,    0,      Plain,     false, Project) \
    /* ---- capture, crop and frame files ---- */ \
    X(bool,    savingFrame,             setSavingFrame,             savingFrameChanged,             Own,    false,  Plain,     false, Project) \
    X(int,     capturingInprogress,     setCapturingInprogress,     capturingInprogressChanged,     Own,    -1,     Differs,   false, Session) \
    X(QString, unsavedCapturedFull,     setUnsavedCapturedFull,     unsavedCapturedFullChanged,     Own,    {},     Plain,     false, Project) \
    X(QString, unsavedCapturedTumb,     setUnsavedCapturedTumb,     unsavedCapturedTumbChanged,     Own,    {},     Plain,     false, Project) \
    X(bool,    zeitRafferRunning,       setZeitRafferRunning,       zeitRafferRunningChanged,       Own,    false,  Plain,     false, Project) \
    X(bool,    soundsOn,                setSoundsOn,                soundsOnChanged,                Own,    true,   Custom,    false, App) \
    X(bool,    beepWhenCaptured,        setBeepWhenCaptured,        beepWhenCapturedChanged,        Own,    false,  CustomGet, false, App) \
    X(bool,    jumpToLastFrame,         setJumpToLastFrame,         jumpToLastFrameChanged,         Own,    true,   Plain,     false, App) \
    X(int,     frameWidth,              setFrameWidth,              frameWidthChanged,              Own,    0,      Differs,   true,  App) \
    X(int,     frameHeight,             setFrameHeight,             frameHeightChanged,             Own,    0,      Differs,   true,  App) \
    X(bool,    grayscale,               setGrayscale,               grayscaleChanged,               Own,    false,  Custom,    true,  App) \
    X(bool,    resize,                  setResize,                  resizeChanged,                  Own,    true,   Custom,    true,  Project) \
    X(bool,    rotate,                  setRotate,                  rotateChanged,                  Own,    false,  Plain,     true,  App) \
    X(bool,    crop,                    setCrop,                    cropChanged,                    Own,    false,  Custom,    true,  Project) \
    X(bool,    cropRAWtoCoordSystem,    setCropRAWtoCoordSystem,    cropRAWtoCoordSystemChanged,    Own,    true,   Plain,     false, App) \
    X(bool,    cropAreaOn,              setCropAreaOn,              cropAreaOnChanged,              Own,    false,  Plain,     true,  App) \
    X(int,     cropAreaX,               setCropAreaX,               cropAreaXChanged,               Own,    0,      Plain,     false, Project) \
    X(int,     cropAreaY,               setCropAreaY,               cropAreaYChanged,               Own,    0,      Plain,     false, Project) \
    X(int,     cropAreaW,               setCropAreaW,               cropAreaWChanged,               Own,    RAMdefFrameWidth,  Custom, true, Project) \
    X(int,     cropAreaH,               setCropAreaH,               cropAreaHChanged,               Own,    RAMdefFrameHeight, Custom, true, Project) \
    X(qreal,   cropAreaProportion,      setCropAreaProportion,      cropAreaProportionChanged,      Own,    0.0,    Custom,    false, Project) \
    X(float,   camScaledCropAreaW,      setCamScaledCropAreaW,      camScaledCropAreaWChanged,      Own,    540.0f, Plain,     false, Project) \
    X(float,   camScaledCropAreaH,      setCamScaledCropAreaH,      camScaledCropAreaHChanged,      Own,    360.0f, Plain,     false, Project) \
    X(qreal,   cropAreaWScale,          _,                          cropAreaScaleWChanged,          Own,    1.0,    ReadOnly,  false, Session) \
    X(qreal,   cropAreaHScale,          _,                          cropAreaScaleHChanged,          Own,    1.0,    ReadOnly,  false, Session) \
    X(QString, frameExt,                _,                          frameExtChanged,                Own,    defaultFrameExt, ReadOnly, false, Session) \
    X(QString, thumbExt,                setThumbExt,                thumbExtChanged,                Own,    defaultThumbExt, Plain,    false, Project) \
    X(QString, frameLabel,              _,                          frameLabelChanged,              Own,    normSuffix, ReadOnly, false, Session) \
    X(QString, thumbLabel,              _,                          thumbLabelChanged,              Own,    miniSuffix, ReadOnly, false, Session) \
    X(bool,    useFrameNameMask,        setUseFrameNameMask,        useFrameNameMaskChanged,        Own,    false,  Plain,     false, Project) \
    X(QString, frameNameMask,           setFrameNameMask,           frameNameMaskChanged,           Own,    framePrefix, Custom, false, Project) \
    /* ---- overlays, layers and onion skin ---- */ \
    X(bool,    marginsOn,               setMarginsOn,               marginsOnChanged,               Own,    false,  Plain,     true,  App) \
    X(qreal,   marginsOpacity,          setMarginsOpacity,          marginsOpacityChanged,          Own,    0.5,    Custom,    true,  App) \
    X(bool,    techInfoOn,              setTechInfoOn,              techInfoOnChanged,              Own,    true,   Differs,   true,  App) \
    X(bool,    crossOn,                 setCrossOn,                 crossOnChanged,                 Own,    false,  Differs,   true,  App) \
    X(bool,    wideCross,               setWideCross,               wideCrossChanged,               Own,    false,  Plain,     false, App) \
    X(qreal,   sightOpacity,            setSightOpacity,            sightOpacityChanged,            Own,    1.0,    Plain,     true,  Project) \
    X(bool,    gridOn,                  setGridOn,                  gridOnChanged,                  Own,    false,  Differs,   true,  Project) \
    X(qreal,   gridOpacity,             setGridOpacity,             gridOpacityChanged,             Own,    1.0,    Plain,     true,  Project) \
    X(int,     gridVStep,               setGridVStep,               gridVStepChanged,               Own,    300,    Differs,   true,  App) \
    X(int,     gridHStep,               setGridHStep,               gridHStepChanged,               Own,    300,    Differs,   true,  App) \
    X(bool,    guidesOn,                setGuidesOn,                guidesOnChanged,                Own,    false,  Differs,   true,  Project) \
    X(qreal,   guidesOpacity,           setGuidesOpacity,           guidesOpacityChanged,           Own,    1.0,    Plain,     true,  Project) \
    X(QColor,  guidesColor,             setGuidesColor,             guidesColorChanged,             Own,    QColor(0x33, 0x96, 0xFF), Plain, true, Session) \
    X(QColor,  pathColor,               setPathColor,               pathColorChanged,               Own,    QColor(0x00, 0xAA, 0xFF), Plain, false, Project) \
    X(bool,    pointsVisible,           setPointsVisible,           pointsVisibleChanged,           Own,    true,   Plain,     false, Session) \
    X(bool,    safeAreaOn,              setSafeAreaOn,              safeAreaOnChanged,              Own,    false,  Custom,    true,  Project) \
    X(bool,    oldSafeAreaOn,           setOldSafeAreaOn,           oldSafeAreaOnChanged,           Own,    false,  Plain,     false, Project) \
    X(qreal,   safeAreaOpacity,         setSafeAreaOpacity,         safeAreaOpacityChanged,         Own,    1.0,    Plain,     true,  Project) \
    X(bool,    ruleOfThirdsGridOn,      setRuleOfThirdsGridOn,      ruleOfThirdsGridOnChanged,      Own,    false,  Plain,     true,  Project) \
    X(qreal,   thirdsGridOpacity,       setThirdsGridOpacity,       thirdsGridOpacityChanged,       Own,    1.0,    Plain,     true,  Session) \
    X(qreal,   frameBorderOpacity,      setFrameBorderOpacity,      frameBorderOpacityChanged,      Own,    1.0,    Plain,     true,  Project) \
    X(int,     stackMode,               setStackMode,               stackModeChanged,               Own,    0,      Differs,   true,  Project) \
    X(int,     stackDepth,              setStackDepth,              stackPastChanged,               Own,    onionSkinFramesMax, Custom, true, Project) \
    X(int,     blend,                   setBlend,                   blendChanged,                   Own,    0,      Custom,    false, Session) \
    X(QString, blendName,               _,                          blendNameChanged,               Own,    {},     ReadOnly,  false, Session) \
    X(int,     flipFlop,                setFlipFlop,                flipFlopTypeChanged,            Own,    2,      Custom,    false, Project) \
    X(bool,    flipFlopRunning,         _,                          flipFlopRunningChanged,         Own,    false,  ReadOnly,  false, Session) \
    X(int,     flipFlopDuration,        setFlipFlopDuration,        flipFlopDurationChanged,        Own,    flipFlopPeriodMin, Custom, true, App) \
    X(int,     flipMinDuration,         setFlipMinDuration,         flipMinDurationChanged,         Own,    flipFlopPeriodMin, Plain, false, Session) \
    X(int,     flipMaxDuration,         setFlipMaxDuration,         flipMaxDurationChanged,         Own,    flipFlopPeriodMax, Plain, false, Session) \
    X(qreal,   opacityCaptured,         setOpacityCaptured,         opacityCapturedChanged,         Own,    100.0,  Plain,     false, Project) \
    X(qreal,   opacityReference,        setOpacityReference,        opacityReferenceChanged,        Own,    100.0,  Plain,     false, Project) \
    X(qreal,   opacityLiveView,         setOpacityLiveView,         opacityLiveViewChanged,         Own,    100.0,  Plain,     false, Project) \
    X(qreal,   referenceImageScale,     setReferenceImageScale,     referenceImageScaleChanged,     Own,    referenceImageScaleDef, Custom, true, App) \
    X(int,     previewImageShiftX,      setPreviewImageShiftX,      previewImageShiftXChanged,      Own,    0,      Plain,     true,  Project) \
    X(int,     previewImageShiftY,      setPreviewImageShiftY,      previewImageShiftYChanged,      Own,    0,      Plain,     true,  Project) \
    X(bool,    previewImageMirror,      setPreviewImageMirror,      previewImageMirrorChanged,      Own,    false,  Plain,     true,  Project) \
    X(bool,    previewImageScaled,      setPreviewImageScaled,      scalePreviewImageChanged,       Own,    true,   Plain,     true,  Project) \
    X(bool,    smoothRender,            setSmoothRender,            smoothRenderChanged,            Own,    false,  Differs,   true,  Project) \
    X(bool,    layersSettingsOn,        setLayersSettingsOn,        layersSettingsOnChanged,        Own,    false,  Plain,     false, Session) \
    X(bool,    backgroundOn,            setBackgroundOn,            backgroundOnChanged,            Own,    true,   Plain,     false, Project) \
    X(QString, backgroundImage,         setBackgroundImage,         backgroundImageChanged,         Own,    {},     Custom,    true,  Session) \
    X(bool,    backgroundImageIsReference, setBackgroundImageIsReference, backgroundImageIsReferenceChanged, Own, false, Plain, false, Session) \
    X(qreal,   backgroundPreviewScale,  setBackgroundPreviewScale,  backgroundPreviewScaleChanged,  Own,    1.0,    Custom,    true,  Project) \
    X(int,     backgroundPreviewWidth,  setBackgroundPreviewWidth,  backgroundPreviewWidthChanged,  Own,    600,    Plain,     true,  Session) \
    X(int,     backgroundPreviewHeight, setBackgroundPreviewHeight, backgroundPreviewHeightChanged, Own,    300,    Plain,     true,  Session) \
    X(bool,    foregroundOn,            setForegroundOn,            foregroundOnChanged,            Own,    true,   Plain,     false, Project) \
    X(qreal,   foregroundOpacity,       setForegroundOpacity,       foregroundOpacityChanged,       Own,    1.0,    Custom,    false, Project) \
    /* ---- picture tools and filters ---- */ \
    X(bool,    eyedropperOn,            setEyedropperOn,            eyedropperOnChanged,            Own,    false,  Custom,    false, Project) \
    X(bool,    eyedropperVisible,       setEyedropperVisible,       eyedropperVisibleChanged,       Own,    false,  Plain,     false, Project) \
    X(QPoint,  eyedropperPos,           setEyedropperPos,           eyedropperPosChanged,           Own,    QPoint(-500, -500), Custom, false, Project) \
    X(QColor,  eyedropperColor,         setEyedropperColor,         eyedropperColorChanged,         Own,    QColor(Qt::black), Custom, false, Project) \
    X(QVariantMap, eyedropperColorValue, _,                         eyedropperColorChanged,         Shared, {},     ReadOnly,  false, Session) \
    X(bool,    maskToolOn,              setMaskToolOn,              maskToolOnChanged,              Own,    false,  Custom,    false, Project) \
    X(bool,    maskToolVisible,         setMaskToolVisible,         maskToolVisibleChanged,         Own,    false,  Plain,     false, Session) \
    X(QPoint,  maskToolPos,             setMaskToolPos,             maskToolPosChanged,             Own,    QPoint(-500, -500), Custom, false, Session) \
    X(QColor,  maskColor,               setMaskColor,               maskColorChanged,               Own,    QColor(0xaa, 0x00, 0xff), Differs, false, Session) \
    X(bool,    chromakeyOn,             setChromakeyOn,             chromakeyOnChanged,             Own,    false,  Differs,   false, Project) \
    X(QColor,  chromakeyColor,          setChromakeyColor,          chromakeyColorChanged,          Own,    QColor(Qt::green), Custom, false, Project) \
    X(QVariantMap, chromakeyColorValue, _,                          chromakeyColorValueChanged,     Own,    {},     ReadOnly,  false, Session) \
    X(int,     postProcessing,          setPostProcessing,          postProcessingChanged,          Own,    0,      Custom,    false, Project) \
    X(QVariantMap, postProcessSettings, _,                          postProcessSettingsChanged,     Own,    {},     ReadOnly,  false, Project) \
    X(bool,    hasPostProcessSettings,  _,                          postProcessSettingsChanged,     Shared, _,      Derived,   false, Session) \
    X(QString, currentFilterHumanReadableName, setCurrentFilterHumanReadableName, currentFilterHumanReadableNameChanged, Own, {}, Plain, false, Session) \
    /* ---- render and export ---- */ \
    X(QString, renderFormatNameStr,     setRenderFormatNameStr,     renderFormatNameStrChanged,     Own,    defaultVideoFormat, Custom, false, App) \
    X(QString, renderExt,               setRenderExt,               renderExtChanged,               Own,    defaultVideoFormat, Plain, true, Project) \
    X(QString, renderFileName,          setRenderFileName,          renderFileNameChanged,          Own,    videoTestName, Differs, true, Project) \
    X(int,     renderBitrate,           setRenderBitrate,           renderBitrateChanged,           Own,    60000000, Differs, true,  Project) \
    X(int,     renderQmax,              setRenderQmax,              renderQmaxChanged,              Own,    encoderQmaxMax, Plain, false, Project) \
    X(bool,    renderTimecode,          setRenderTimecode,          renderTimecodeChanged,          Own,    false,  Plain,     true,  Project) \
    X(QString, videoRenderSettsStr,     setVideoRenderSettsStr,     videoRenderSettsStrChanged,     Own,    {},     Plain,     false, Project) \
    X(QString, lastRenderedPath,        setLastRenderedPath,        lastRenderedPathChanged,        Own,    {},     Plain,     false, Project) \
    X(QString, lastCreatedPDF,          setLastCreatedPDF,          lastCreatedPDFChanged,          Own,    {},     Differs,   false, Project) \
    X(int,     exportPicFormat,         setExportPicFormat,         exportPicFormatChanged,         Own,    0,      Differs,   true,  Project) \
    X(bool,    exportFramesInRangeOnly, setExportFramesInRangeOnly, exportFramesInRangeOnlyChanged, Own,    true,   Differs,   true,  Project) \
    X(QString, exportPath,              setExportPath,              exportPathChanged,              Own,    {},     Differs,   true,  Project) \
    X(bool,    translitOn,              setTranslitOn,              translitOnChanged,              Own,    false,  Differs,   false, Project) \
    X(QSize,   exportSize,              setExportSize,              exportSizeChanged,              Own,    _,      DerivedRW, true,  Project) \
    X(int,     exportSizeW,             setExportSizeW,             exportSizeChanged,              Shared, 1920,   Custom,    true,  Project) \
    X(int,     exportSizeH,             setExportSizeH,             exportSizeChanged,              Shared, 1080,   Custom,    true,  Project) \
    X(QSize,   sequenceExportSize,      setSequenceExportSize,      sequenceExportSizeChanged,      Own,    _,      DerivedRW, true,  Project) \
    X(int,     sequenceExportSizeW,     setSequenceExportSizeW,     sequenceExportSizeChanged,      Shared, 1920,   Custom,    true,  Session) \
    X(int,     sequenceExportSizeH,     setSequenceExportSizeH,     sequenceExportSizeChanged,      Shared, 1080,   Custom,    true,  Session) \
    X(int,     videoExportPolicy,       setVideoExportPolicy,       videoExportPolicyChanged,       Own,    0,      Plain,     false, App) \
    X(QString, exportPolicyText,        setExportPolicyText,        exportPolicyTextChanged,        Own,    {},     Plain,     false, Session) \
    X(QVariantMap, webpSettings,        _,                          webpSettingsChanged,            Own,    {},     ReadOnlyGet, false, Project) \
    X(QString, videoEffectsString,      setVideoEffectsString,      videoEffectsStringChanged,      Own,    {},     Custom,    true,  Project) \
    X(QString, videoEffectsStringParsed, _,                         videoEffectsStringParsedChanged, Own,   {},     ReadOnly,  false, Session) \
    X(bool,    applyPostProcessEffects, _,                          applyPostProcessEffectsChanged, Own,    _,      Derived,   false, Session) \
    X(int,     updateRAWImageType,      setUpdateRAWImageType,      updateRAWImageTypeChanged,      Own,    3,      Custom,    false, Session) \
    /* ---- player, import and RAM preview ---- */ \
    X(QString, playerSource,            setPlayerSource,            playerSourceChanged,            Own,    {},     Plain,     false, App) \
    X(bool,    playerPlaying,           setPlayerPlaying,           playerPlayingChanged,           Own,    false,  Plain,     false, App) \
    X(bool,    playerPaused,            setPlayerPaused,            playerPausedChanged,            Own,    false,  Plain,     false, App) \
    X(int,     playerRangeStart,        setPlayerRangeStart,        playerRangeStartChanged,        Own,    0,      Differs,   true,  Project) \
    X(int,     playerRangeEnd,          setPlayerRangeEnd,          playerRangeEndChanged,          Own,    0,      Differs,   true,  Project) \
    X(bool,    playerInitialized,       setPlayerInitialized,       playerInitializedChanged,       Own,    false,  Differs,   false, Project) \
    X(bool,    startPlayerOnTabEnabled, setStartPlayerOnTabEnabled, startPlayerOnTabEnabledChanged, Own,    false,  Differs,   false, Project) \
    X(QVariant, videoPlaybackError,     setVideoPlaybackError,      videoPlaybackErrorChanged,      Own,    emptyPlaybackError(), Plain, false, Project) \
    X(bool,    gotVideoPlaybackError,   setGotVideoPlaybackError,   gotVideoPlaybackErrorChanged,   Own,    false,  Differs,   false, Project) \
    X(qreal,   videoScaleFactor,        setVideoScaleFactor,        videoScaleFactorChanged,        Own,    1.0,    Custom,    false, Project) \
    X(qint64,  importVideoStart,        setImportVideoStart,        importVideoStartChanged,        Own,    0,      Custom,    false, Project) \
    X(qint64,  importVideoEnd,          setImportVideoEnd,          importVideoEndChanged,          Own,    0,      Custom,    false, Project) \
    X(qint64,  importVideoFramesAmount, _,                          importVideoFramesAmountChanged, Own,    0,      ReadOnly,  false, Session) \
    X(QString, cadrWord,                _,                          cadrWordChanged,                Own,    {},     ReadOnly,  false, Session) \
    X(int,     videoImportTarget,       setVideoImportTarget,       videoImportTargetChanged,       Own,    3,      Plain,     false, Session) \
    X(bool,    videoExtractorOn,        setVideoExtractorOn,        videoExtractorOnChanged,        Own,    false,  Plain,     false, App) \
    X(bool,    videoExtractorAvailale,  setVideoExtractorAvailale,  videoExtractorAvailaleChanged,  Own,    true,   Plain,     false, Project) \
    X(qreal,   videoImportScale,        setVideoImportScale,        videoImportScaleChanged,        Own,    1.0,    Custom,    false, Session) \
    X(qreal,   timelineFps,             setTimelineFps,             timelineFpsChanged,             Own,    0.0,    Custom,    false, Project) \
    X(QVariantMap, frameMeta,           setFrameMeta,               frameMetaChanged,               Own,    {},     Internal,  false, Session) \
    X(int,     ramPreviewWidth,         setRamPreviewWidth,         ramPreviewWidthChanged,         Own,    600,    Custom,    false, Project) \
    X(int,     ramPreviewHeight,        setRamPreviewHeight,        ramPreviewHeightChanged,        Own,    300,    Differs,   false, Project) \
    X(qreal,   ramScaleFactor,          setRamScaleFactor,          ramScaleFactorChanged,          Own,    1.0,    Custom,    false, Project) \
    X(int,     ramCacheSize,            setRamCacheSize,            ramCacheSizeChanged,            Own,    0,      Differs,   false, Project) \
    X(int,     ramCacheUsed,            setRamCacheUsed,            ramCacheUsedChanged,            Own,    0,      Differs,   false, Project) \
    X(qreal,   ramCacheUsedPercent,     setRamCacheUsedPercent,     ramCacheUsedPercentChanged,     Own,    0.0,    Custom,    false, Project) \
    X(bool,    cachingRightNow,         _,                          cachingRightNowChanged,         Own,    false,  ReadOnly,  false, Session) \
    X(bool,    emptyCache,              setEmptyCache,              emptyCacheChanged,              Own,    false,  Plain,     false, Project) \
    X(bool,    ramPaused,               setRamPaused,               ramPausedChanged,               Own,    false,  Differs,   false, Project) \
    X(bool,    ramPreviewCaching,       setRamPreviewCaching,       cachingChanged,                 Own,    false,  Plain,     false, Project) \
    /* ---- interface state and project metadata ---- */ \
    X(bool,    projectChanged,          setProjectChanged,          projectChangedChanged,          Own,    false,  Custom,    false, Project) \
    X(QString, mainTabsState,           setMainTabsState,           mainTabsStateChanged,           Own,    QStringLiteral("captureUIisOn"), Plain, false, App) \
    X(int,     currentActiveTab,        setCurrentActiveTab,        currentActiveTabChanged,        Own,    0,      Differs,   false, App) \
    X(int,     afterConfirmAction,      setAfterConfirmAction,      afterConfirmActionChanged,      Own,    0,      Differs,   false, Project) \
    X(QString, openProjectAfterConfirmPath, setOpenProjectAfterConfirmPath, openProjectAfterConfirmPathChanged, Own, {}, Differs, false, Project) \
    X(bool,    dialogRemainsVisible,    setDialogRemainsVisible,    dialogRemainsVisibleChanged,    Own,    false,  Plain,     false, Project) \
    X(QVariant, hoveredItem,            setHoveredItem,             hoveredItemChanged,             Own,    {},     Plain,     false, Project) \
    X(QVariant, hoveredFrame,           setHoveredFrame,            hoveredFrameChanged,            Own,    {},     Differs,   false, Project) \
    X(int,     currWinId,               setCurrWinId,               currWinIdChanged,               Own,    0,      Plain,     false, Project) \
    X(bool,    showToolTips,            setShowToolTips,            showToolTipsChanged,            Own,    true,   Plain,     false, App) \
    X(int,     fontSize,                setFontSize,                fontSizeChanged,                Own,    1,      Plain,     false, App) \
    X(QString, iccPath,                 setIccPath,                 iccPathChanged,                 Own,    QStringLiteral("?"), Plain, false, Project) \
    X(QString, lastVisitedWebUrl,       setLastVisitedWebUrl,       lastVisitedWebUrlChanged,       Own,    {},     Differs,   false, Project) \
    X(QString, currentWebUrl,           setCurrentWebUrl,           currentWebUrlChanged,           Own,    {},     Differs,   false, Session) \
    X(bool,    timelineInteractive,     setTimelineInteractive,     timelineInteractiveChanged,     Own,    true,   Differs,   false, Project) \
    X(bool,    flickInteractive,        setFlickInteractive,        flickInteractiveChanged,        Own,    true,   Plain,     false, Session) \
    X(bool,    timelineCompact,         setTimelineCompact,         timelineCompactChanged,         Own,    false,  Plain,     false, App) \
    X(int,     frameWrapper,            setFrameWrapper,            frameWrapperChanged,            Own,    0,      Differs,   false, Project) \
    X(bool,    montageMode,             setMontageMode,             montageModeChanged,             Own,    false,  Differs,   false, App) \
    X(bool,    rightPanelPinned,        setRightPanelPinned,        rightPanelPinnedChanged,        Own,    true,   Custom,    false, Session) \
    X(bool,    rightPanelExpanded,      setRightPanelExpanded,      rightPanelExpandedChanged,      Own,    true,   CustomGet, false, Session) \
    X(bool,    printScreenModeOn,       setPrintScreenModeOn,       printScreenModeOnChanged,       Own,    false,  Custom,    false, Project) \
    X(QString, authorName,              setAuthorName,              authorNameChanged,              Own,    {},     Differs,   true,  Project) \
    X(QString, authorSurname,           setAuthorSurname,           authorSurnameChanged,           Own,    {},     Differs,   true,  Project) \
    X(QString, authorMiddleName,        setAuthorMiddleName,        authorMiddleNameChanged,        Own,    {},     Differs,   true,  Project) \
    X(QString, movieTitle,              setMovieTitle,              movieTitleChanged,              Own,    {},     Differs,   true,  Project) \
    X(QString, movieDirector,           setMovieDirector,           movieDirectorChanged,           Own,    {},     Differs,   true,  Project) \
    X(QString, movieScene,              setMovieScene,              movieSceneChanged,              Own,    {},     Differs,   true,  Project) \
    X(QString, movieLayer,              setMovieLayer,              movieLayerChanged,              Own,    {},     Differs,   false, Project)
// clang-format on
