<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FrameSource</name>
    <message>
        <source>%1 belongs to another version of the program</source>
        <translation>%1 относится к другой версии программы</translation>
    </message>
    <message>
        <source>Cannot open the camera: the video capture module %1 is not installed (looked in %2)</source>
        <translation>Не удаётся открыть камеру: модуль видеозахвата %1 не установлен (искали в %2)</translation>
    </message>
    <message>
        <source>Cannot open the camera: the video capture module could not be loaded (%1)</source>
        <translation>Не удаётся открыть камеру: не удалось загрузить модуль видеозахвата (%1)</translation>
    </message>
</context>
</TS>
