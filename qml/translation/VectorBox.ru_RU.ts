<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VectorBox</name>
    <message>
        <source>Click to delete node [Backspace]</source>
        <translation>Щёлкните, чтобы удалить узел [Backspace]</translation>
    </message>
    <message>
        <source>Click and drag node to duplicate</source>
        <translation>Щёлкните и перетащите узел, чтобы создать его копию</translation>
    </message>
    <message>
        <source>Click to change type</source>
        <translation>Щёлкните, чтобы сменить тип узла</translation>
    </message>
    <message>
        <source>No paths</source>
        <translation>Путей нет</translation>
    </message>
    <message>
        <source>Unable to load vector data</source>
        <translation>Не удалось загрузить векторные данные</translation>
    </message>
    <message>
        <source>Paths are locked</source>
        <translation>Пути заблокированы</translation>
    </message>
</context>
</TS>
