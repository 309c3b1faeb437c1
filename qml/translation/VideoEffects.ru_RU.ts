<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>VideoEffects</name>
    <message>
        <source>Min</source>
        <translation>Мин</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Нормализация</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>The minimum input value</source>
        <translation>Минимальное входное значение</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>The maximum input value</source>
        <translation>Максимальное входное значение</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>How many frames to use</source>
        <translation>Сколько кадров использовать</translation>
    </message>
    <message>
        <source>Independence</source>
        <translation>Независимость</translation>
    </message>
    <message>
        <source>Independence of channel normalization (0.0 - fully linked, 1.0 - fully independent)</source>
        <translation>Независимость нормализации каналов (0.0 - полностью связаны, 1.0 - полностью независимы)</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Сила</translation>
    </message>
    <message>
        <source>Strength of the effect</source>
        <translation>Сила эффекта</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Тонирование</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Color hue</source>
        <translation>Цветовой тон</translation>
    </message>
    <message>
        <source>Color saturation</source>
        <translation>Насыщенность цвета</translation>
    </message>
    <message>
        <source>Color lightness</source>
        <translation>Светлота цвета</translation>
    </message>
    <message>
        <source>Mix of source lightness</source>
        <translation>Доля исходной светлоты</translation>
    </message>
    <message>
        <source>Antiflicker</source>
        <translation>Антимерцание</translation>
    </message>
    <message>
        <source>How to smooth luminance</source>
        <translation>Способ сглаживания яркости</translation>
    </message>
    <message>
        <source>Arithmetic mean</source>
        <translation>Среднее арифметическое</translation>
    </message>
    <message>
        <source>Geometric mean</source>
        <translation>Среднее геометрическое</translation>
    </message>
    <message>
        <source>Harmonic mean</source>
        <translation>Среднее гармоническое</translation>
    </message>
    <message>
        <source>Quadratic mean</source>
        <translation>Среднее квадратичное</translation>
    </message>
    <message>
        <source>Cubic mean</source>
        <translation>Среднее кубическое</translation>
    </message>
    <message>
        <source>Power mean</source>
        <translation>Степенное среднее</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Медиана</translation>
    </message>
    <message>
        <source>Amount of frames</source>
        <translation>Количество кадров</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>Sharpening strength</source>
        <translation>Сила повышения резкости</translation>
    </message>
    <message>
        <source>Average Blur</source>
        <translation>Усредняющее размытие</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Blur radius size</source>
        <translation>Радиус размытия</translation>
    </message>
    <message>
        <source>Gaussian Blur</source>
        <translation>Размытие по Гауссу</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Сигма</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Стандартное отклонение</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шаги</translation>
    </message>
    <message>
        <source>Number of steps for approximation</source>
        <translation>Число шагов приближения</translation>
    </message>
    <message>
        <source>Spatial Smoothing</source>
        <translation>Пространственное сглаживание</translation>
    </message>
    <message>
        <source>Spatial weight</source>
        <translation>Пространственный вес</translation>
    </message>
    <message>
        <source>Range weight</source>
        <translation>Вес по яркости</translation>
    </message>
</context>
</TS>
