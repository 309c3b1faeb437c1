<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WebCamLiveViewThread</name>
    <message>
        <source>Taking a picture. Please wait</source>
        <translation>Идёт съёмка. Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Transfer image...</source>
        <translation>Передача снимка...</translation>
    </message>
    <message>
        <source>Applying grayscale...</source>
        <translation>Перевод в оттенки серого...</translation>
    </message>
    <message>
        <source>Saving %1 file...</source>
        <translation>Сохранение файла %1...</translation>
    </message>
    <message>
        <source>Error saving file...</source>
        <translation>Ошибка сохранения файла...</translation>
    </message>
    <message>
        <source>Error: Failed to save processed image</source>
        <translation>Ошибка: не удалось сохранить обработанный снимок</translation>
    </message>
    <message>
        <source>Error: Failed to save thumb</source>
        <translation>Ошибка: не удалось сохранить миниатюру</translation>
    </message>
</context>
</TS>
