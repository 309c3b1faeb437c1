<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ProjectFile</name>
    <message>
        <source> at line %1, column %2</source>
        <translation> в строке %1, столбец %2</translation>
    </message>
    <message>
        <source>Cannot find project folder '%1'</source>
        <translation>Не удаётся найти папку проекта '%1'</translation>
    </message>
    <message>
        <source>Couldn't open '%1'</source>
        <translation>Не удалось открыть '%1'</translation>
    </message>
    <message>
        <source>Failed to open file '%1' for writing: %2</source>
        <translation>Не удалось открыть файл '%1' для записи: %2</translation>
    </message>
    <message>
        <source>Failed to write file '%1': %2</source>
        <translation>Не удалось записать файл '%1': %2</translation>
    </message>
    <message>
        <source>Image file doesn't exist at %1</source>
        <translation>Файл изображения не существует: %1</translation>
    </message>
    <message>
        <source>Legacy version (%1). Converting...</source>
        <translation>Устаревшая версия (%1). Преобразование...</translation>
    </message>
    <message>
        <source>Project '%1' is not a file</source>
        <translation>Проект '%1' не является файлом</translation>
    </message>
    <message>
        <source>Project file '%1' does not exists</source>
        <translation>Файл проекта '%1' не существует</translation>
    </message>
    <message>
        <source>Project file '%1' has unrecognized suffix '%2'</source>
        <translation>Файл проекта '%1' имеет нераспознанное расширение '%2'</translation>
    </message>
    <message>
        <source>Project file '%1' is not readable</source>
        <translation>Файл проекта '%1' недоступен для чтения</translation>
    </message>
    <message>
        <source>Project folder '%1' does not exist</source>
        <translation>Папка проекта '%1' не существует</translation>
    </message>
    <message>
        <source>Project path is empty. Cannot save</source>
        <translation>Путь проекта пуст. Сохранение невозможно</translation>
    </message>
    <message>
        <source>Unrecognized project version (%1)</source>
        <translation>Нераспознанная версия проекта (%1)</translation>
    </message>
    <message>
        <source>Unrecognized project version. Version attribute not found</source>
        <translation>Нераспознанная версия проекта. Атрибут версии не найден</translation>
    </message>
    <message>
        <source>Unrecognized root tag name, unrecognized version tag or version number</source>
        <translation>Нераспознанный корневой тег, тег версии или номер версии</translation>
    </message>
    <message>
        <source>Wrong version number for legacy project (%1)</source>
        <translation>Неверный номер версии устаревшего проекта (%1)</translation>
    </message>
</context>
</TS>
