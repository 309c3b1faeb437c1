<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoPreview</name>
    <message>
        <source>Browse for video files</source>
        <translation>Выбрать видеофайл</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Размеры</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>End: %1</source>
        <translation>Конец: %1</translation>
    </message>
    <message>
        <source>Extract %1 %2</source>
        <translation>Извлечь %1 %2</translation>
    </message>
    <message>
        <source>File '%1' not found</source>
        <translation>Файл «%1» не найден</translation>
    </message>
    <message>
        <source>Fit by height into the project Frame Height (%1)</source>
        <translation>Вписать по высоте кадра проекта (%1)</translation>
    </message>
    <message>
        <source>Fit by height</source>
        <translation>По высоте</translation>
    </message>
    <message>
        <source>Fit by width into the project Frame Width (%1)</source>
        <translation>Вписать по ширине кадра проекта (%1)</translation>
    </message>
    <message>
        <source>Fit by width</source>
        <translation>По ширине</translation>
    </message>
    <message>
        <source>Frames per second</source>
        <translation>Кадров в секунду</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Выключить звук</translation>
    </message>
    <message>
        <source>Open Video File</source>
        <translation>Открыть видеофайл</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Scale video on import</source>
        <translation>Масштаб видео при импорте</translation>
    </message>
    <message>
        <source>Set a range end point [%1]</source>
        <translation>Задать конец диапазона [%1]</translation>
    </message>
    <message>
        <source>Set a range start point [%1]</source>
        <translation>Задать начало диапазона [%1]</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Включить звук</translation>
    </message>
    <message>
        <source>Start: %1</source>
        <translation>Начало: %1</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Video Frame Extractor (%1 %2)</source>
        <translation>Извлечение кадров (%1 %2)</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>кадр/с</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
</context>
</TS>
