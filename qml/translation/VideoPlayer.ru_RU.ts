<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoPlayer</name>
    <message>
        <source>No video stream in %1</source>
        <translation>В файле %1 нет видеопотока</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <source>Cannot decode the video of %1</source>
        <translation>Не удаётся декодировать видео файла %1</translation>
    </message>
    <message>
        <source>No picture of %1 could be decoded</source>
        <translation>Не удалось декодировать ни одного кадра файла %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>Video split: the video ends after %1 of the %2 frames asked for</source>
        <translation>Разбивка видео: видео заканчивается после %1 из %2 запрошенных кадров</translation>
    </message>
    <message>
        <source>The video ends before %1 ms</source>
        <translation>Видео заканчивается раньше %1 мс</translation>
    </message>
    <message>
        <source>Video decoder: </source>
        <translation>Видеодекодер: </translation>
    </message>
    <message>
        <source>Cannot save image file</source>
        <translation>Не удаётся сохранить файл изображения</translation>
    </message>
</context>
</TS>
