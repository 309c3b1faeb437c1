/*
 * Passes video-effect calls on to the VideoEffects functions and preset files on to m_presets. The
 * effect calls start from the stored effects string and hand over a callback, through which a
 * changed text comes back to the setters here. The preset object is shared and keeps its current
 * type between calls, so methods that depend on a type select it just before they read or write.
 * Saving a camera preset also queues a cleanup, which runs later from the event loop.
 */
#include "webcamglobal.h"

#include <QTimer>

// ---- video effects ------------------------------------------------------------------

void WebcamGlobal::storeVideoEffectsString(const QString &text, bool notify)
{
    // Both branches store the text; the flag picks the setter, so a caller can ask for a silent
    // update.
    if (notify)
        setVideoEffectsString(text);
    else
        setVideoEffectsStringSilently(text);
}

VideoEffects::StoreText WebcamGlobal::effectStore()
{
    // The callback captures this object by pointer, so it must not be kept or called after the
    // object is destroyed.
    return [this](const QString &text, bool notify) { storeVideoEffectsString(text, notify); };
}

QVariantMap WebcamGlobal::parseAndApplySingleVideoEffect(
    const QVariantMap &obj, bool fireUpdateSignal, bool updateEffectsString)
{
    return VideoEffects::parseAndApplySingleVideoEffect(
        obj, m_v.videoEffectsString, effectStore(), fireUpdateSignal, updateEffectsString);
}

QVariantMap WebcamGlobal::parseCurrentVideoEffect(const QVariantList &obj, bool fireUpdateEvent)
{
    return VideoEffects::parseCurrentVideoEffect(obj, m_v.videoEffectsString, effectStore(), fireUpdateEvent);
}

QVariant WebcamGlobal::getValueFromCurrentFilter(const QString &key, int type)
{
    return VideoEffects::getValueFromCurrentFilter(m_v.videoEffectsString, key, type, effectStore());
}

int WebcamGlobal::getIntFromCurrentFilter(const QString &key)
{
    return VideoEffects::getIntFromCurrentFilter(m_v.videoEffectsString, key, effectStore());
}

double WebcamGlobal::getRealFromCurrentFilter(const QString &key)
{
    return VideoEffects::getRealFromCurrentFilter(m_v.videoEffectsString, key, effectStore());
}

// ---- preset store ------------------------------------------------------------------

void WebcamGlobal::setPresetsBaseDir(const QString &folder)
{
    m_presetsBaseDir = folder;
    m_presets.setBaseDir(folder);
}

void WebcamGlobal::saveCurrentCamPreset()
{
    m_presets.writeCameraPreset(m_cameraSettings);
    cleanupCurrentPresetsDir();
}

bool WebcamGlobal::saveCameraPreset(const QString &name, const QVariantMap &map)
{
    m_presets.setType(PresetManager::PresetData);
    // The result is that of the write alone; the cleanup queued next has not run yet and cannot
    // alter it.
    const bool written = m_presets.writeMap(name, map);
    cleanupCurrentPresetsDir();
    return written;
}

QVariantMap WebcamGlobal::readCameraPreset(const QString &pathToFile)
{
    m_presets.setType(PresetManager::PresetData);
    return m_presets.readMap(pathToFile);
}

QVariantMap WebcamGlobal::readFrameMeta(const QString &filename)
{
    m_presets.setType(PresetManager::MetasData);
    return m_presets.readMap(filename);
}

bool WebcamGlobal::writeFrameMeta(const QString &name, const QVariantMap &map)
{
    // The metadata in memory is replaced before the file is written, so it holds the new map even
    // when the write returns false.
    setFrameMeta(map);
    m_presets.setType(PresetManager::MetasData);
    return m_presets.writeMap(name, map);
}

int WebcamGlobal::cleanupCurrentPresetsDir()
{
    // A zero timeout runs the cleanup on a later pass of the event loop. The returned count is
    // therefore the one from the last finished cleanup: if that found 5 presets, a call right
    // after saving another still returns 5.
    QTimer::singleShot(0, this, &WebcamGlobal::__cleanupCurrentPresetsDir);
    return m_presetCount;
}

void WebcamGlobal::__cleanupCurrentPresetsDir()
{
    // Without a project folder the presets folder would be taken relative to
    // the working directory, whose files are none of ours to delete.
    if (m_presetsBaseDir.isEmpty()) {
        m_presetCount = 0;
        return;
    }
    m_presetCount = m_presets.cleanupPresets();
}

QVariantList WebcamGlobal::readVectorPathData(const QString &filename)
{
    return m_presets.readList(filename);
}

bool WebcamGlobal::writeVectorPathData(const QString &filename, const QVariantList &data)
{
    m_presets.setType(PresetManager::VectorMask);
    return m_presets.writeList(filename, data);
}
