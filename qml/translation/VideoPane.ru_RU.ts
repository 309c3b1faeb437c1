<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoPane</name>
    <message>
        <source>Browse for extracted files</source>
        <translation>Показать извлечённые файлы</translation>
    </message>
    <message>
        <source>Delete all extracted frames</source>
        <translation>Удалить все извлечённые кадры</translation>
    </message>
    <message>
        <source>No Videos Found</source>
        <translation>Видео не найдено</translation>
    </message>
    <message>
        <source>No video files</source>
        <translation>Нет видеофайлов</translation>
    </message>
    <message>
        <source>Reload list</source>
        <translation>Обновить список</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Видео</translation>
    </message>
</context>
</TS>
