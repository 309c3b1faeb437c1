<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AnimationExporter</name>
    <message>
        <source>Error. Wrong format</source>
        <translation>Ошибка. Неверный формат</translation>
    </message>
    <message>
        <source>Error. Version mismatch</source>
        <translation>Ошибка. Несовместимая версия библиотеки</translation>
    </message>
    <message>
        <source>Error. Invalid configuration</source>
        <translation>Ошибка. Недопустимые настройки</translation>
    </message>
    <message>
        <source>Error. Could not create encoder object. Possibly due to a memory error</source>
        <translation>Ошибка. Не удалось создать кодировщик. Возможно, не хватает памяти</translation>
    </message>
    <message>
        <source>Error! Cannot open output file</source>
        <translation>Ошибка! Не удаётся открыть выходной файл</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a regular file</source>
        <translation>&apos;%1&apos; — не обычный файл</translation>
    </message>
</context>
</TS>
