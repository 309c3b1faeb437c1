<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>GuidesTools</name>
    <message>
        <source>Draw a path</source>
        <translation>Нарисовать путь</translation>
    </message>
    <message>
        <source>Path smoothing</source>
        <translation>Сглаживание пути</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Меньше</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Больше</translation>
    </message>
    <message>
        <source>Add a new line node by node. Right-click to finish</source>
        <translation>Добавить линию по узлам. Правый щелчок — завершить</translation>
    </message>
    <message>
        <source>Turn curve into line</source>
        <translation>Превратить кривую в прямую</translation>
    </message>
    <message>
        <source>Line up selected nodes vertically</source>
        <translation>Выровнять выбранные узлы по вертикали</translation>
    </message>
    <message>
        <source>Line up selected nodes horizontally</source>
        <translation>Выровнять выбранные узлы по горизонтали</translation>
    </message>
    <message>
        <source>Add a line. Enable and draw a rect</source>
        <translation>Добавить линию. Включите и нарисуйте прямоугольник</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Delete selected nodes</source>
        <translation>Удалить выбранные узлы</translation>
    </message>
    <message>
        <source>Delete current node [Backspace]</source>
        <translation>Удалить текущий узел [Backspace]</translation>
    </message>
    <message>
        <source>Delete all paths. Right click to cancel deletion</source>
        <translation>Удалить все пути. Правый щелчок — отменить удаление</translation>
    </message>
</context>
</TS>
