#pragma once

// Small key-value records of a project stored beside its captured frames: camera
// presets and frame metadata as the text entries of a 1x1 PNG, vector data as a
// data-stream list. A kind selects the subfolder of the base folder (the project's
// capture folder, given by the caller with its trailing "/").

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class PresetManager : public QObject
{
    Q_OBJECT
public:
    enum PresetTypes { PresetData = 0, MetasData = 1, VectorMask = 2 };
    Q_ENUM(PresetTypes)

    explicit PresetManager(QObject *parent = nullptr);

    void setBaseDir(const QString &folder);
    void setType(int kind);
    QString dirPath() const;
    // The folder part and everything from the first "." of name are ignored.
    QString filePath(const QString &name) const;

    // The writers create the kind's subfolder inside an existing base folder and
    // replace a file only once the new one is complete.
    bool writeMap(const QString &name, const QVariantMap &map);
    // Every value comes back as text; empty texts do not come back.
    QVariantMap readMap(const QString &name) const;
    bool writeList(const QString &name, const QVariantList &list);
    // Always reads from the vector subfolder.
    QVariantList readList(const QString &name);

    // Saves a camera preset under a name no other preset of the folder has; returns
    // the name, or the empty text when nothing was written.
    QString writeCameraPreset(const QVariantMap &settings);
    // Deletes presets whose settings equal an earlier one's and returns the number of
    // distinct presets left. Files that cannot be read are neither counted nor deleted.
    int cleanupPresets();

    // The clock that names camera presets; tests set a fixed one.
    void setClock(std::function<QDateTime()> clock) { this->clock = std::move(clock); }

private:
    QVariantMap readMap(const QString &name, bool *readable) const;
    // Base folder, kind and name given, and the kind's subfolder present.
    bool readyToWrite(const QString &name) const;

    QString baseDir;
    QString subDir;
    int kind = MetasData;
    std::function<QDateTime()> clock = &QDateTime::currentDateTime;
};
