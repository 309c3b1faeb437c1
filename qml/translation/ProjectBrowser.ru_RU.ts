<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ProjectBrowser</name>
    <message>
        <source>Project Browser</source>
        <translation>Обзор проекта</translation>
    </message>
    <message>
        <source>Browse for project file</source>
        <translation>Показать файл проекта</translation>
    </message>
    <message>
        <source>Project Structure</source>
        <translation>Структура проекта</translation>
    </message>
    <message>
        <source>JPG (%1)</source>
        <translation>JPG (%1)</translation>
    </message>
    <message>
        <source>Browse for captured JPG files</source>
        <translation>Показать снятые файлы JPG</translation>
    </message>
    <message>
        <source>TIFF (%1)</source>
        <translation>TIFF (%1)</translation>
    </message>
    <message>
        <source>Browse for captured TIF (TIFF) files</source>
        <translation>Показать снятые файлы TIF (TIFF)</translation>
    </message>
    <message>
        <source>RAW (%1)</source>
        <translation>RAW (%1)</translation>
    </message>
    <message>
        <source>Browse for captured RAW files</source>
        <translation>Показать снятые файлы RAW</translation>
    </message>
    <message>
        <source>Reference Frames (%1)</source>
        <translation>Кадры-референсы (%1)</translation>
    </message>
    <message>
        <source>Browse for reference files</source>
        <translation>Показать файлы референсов</translation>
    </message>
    <message>
        <source>Video (%1)</source>
        <translation>Видео (%1)</translation>
    </message>
    <message>
        <source>Browse for project video files</source>
        <translation>Показать видеофайлы проекта</translation>
    </message>
    <message>
        <source>Backgrounds (%1)</source>
        <translation>Фоны (%1)</translation>
    </message>
    <message>
        <source>Browse for background files</source>
        <translation>Показать файлы фонов</translation>
    </message>
    <message>
        <source>Project Properties</source>
        <translation>Свойства проекта</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Movie</source>
        <translation>Фильм</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Director</source>
        <translation>Режиссёр</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Сцена</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>First Frame Index</source>
        <translation>Номер первого кадра</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Кадры</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Создан</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменён</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Save Exposure Sheet as PDF</source>
        <translation>Сохранить экспозиционный лист в PDF</translation>
    </message>
    <message>
        <source>Cleanup Project</source>
        <translation>Очистить проект</translation>
    </message>
    <message>
        <source>Confirm deletion. Right Click to cancel</source>
        <translation>Подтвердите удаление. Правый щелчок — отмена</translation>
    </message>
    <message>
        <source>Delete all frames (image files) in project folder which not listed in project</source>
        <translation>Удалить из папки проекта все кадры (файлы изображений), которых нет в проекте</translation>
    </message>
</context>
</TS>
