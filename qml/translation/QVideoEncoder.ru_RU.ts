<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QVideoEncoder</name>
    <message>
        <source>Invalid size. Size must be a multiple of 8</source>
        <translation>Недопустимый размер. Размер должен быть кратен 8</translation>
    </message>
    <message>
        <source>Cannot apply post-process effects</source>
        <translation>Не удаётся применить эффекты постобработки</translation>
    </message>
    <message>
        <source>Unknown output format. Try to restart encoding</source>
        <translation>Неизвестный выходной формат. Попробуйте запустить кодирование заново</translation>
    </message>
    <message>
        <source>Error allocating format context</source>
        <translation>Ошибка создания контейнера</translation>
    </message>
    <message>
        <source>Could not find encoder for %1</source>
        <translation>Не найден кодировщик для %1</translation>
    </message>
    <message>
        <source>Could not open video codec</source>
        <translation>Не удаётся открыть видеокодек</translation>
    </message>
    <message>
        <source>Audio codec not found</source>
        <translation>Аудиокодек не найден</translation>
    </message>
    <message>
        <source>Could not open audio codec</source>
        <translation>Не удаётся открыть аудиокодек</translation>
    </message>
    <message>
        <source>Error occurred when opening output file</source>
        <translation>Ошибка при открытии выходного файла</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a regular file</source>
        <translation>&apos;%1&apos; — не обычный файл</translation>
    </message>
</context>
</TS>
