<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ZorvaneRoot</name>
    <message>
        <source>Project loaded</source>
        <translation>Проект загружен</translation>
    </message>
    <message>
        <source>Project file not found</source>
        <translation>Файл проекта не найден</translation>
    </message>
    <message>
        <source>Project already loaded</source>
        <translation>Проект уже загружен</translation>
    </message>
    <message>
        <source>device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>камера</translation>
    </message>
    <message>
        <source>#</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Robot</source>
        <translation>Робот</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Time-Lapse Photography</source>
        <translation>Интервальная съёмка</translation>
    </message>
    <message>
        <source>VideoPlayer</source>
        <translation>Видеоплеер</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>web camera</source>
        <translation>веб-камера</translation>
    </message>
    <message>
        <source>Video capture</source>
        <translation>Видеозахват</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Съёмка</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Тайминг</translation>
    </message>
    <message>
        <source>Timing. Export video. Export sequence of frames</source>
        <translation>Тайминг. Экспорт видео. Экспорт последовательности кадров</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Video playback</source>
        <translation>Просмотр видео</translation>
    </message>
    <message>
        <source>Docs</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>User documentation</source>
        <translation>Руководство пользователя</translation>
    </message>
    <message>
        <source>Camera name and uptime</source>
        <translation>Имя камеры и время работы</translation>
    </message>
    <message>
        <source>Camera name</source>
        <translation>Имя камеры</translation>
    </message>
    <message>
        <source>Pinned panel</source>
        <translation>Закреплённая панель</translation>
    </message>
    <message>
        <source>Sliding panel</source>
        <translation>Выдвижная панель</translation>
    </message>
    <message>
        <source>Maximized preview</source>
        <translation>Увеличенный просмотр</translation>
    </message>
    <message>
        <source>Exit Fullscreen mode</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>Enter Fullscreen mode</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Создать новый проект</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Сохранить проект</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>Сохранить проект как</translation>
    </message>
    <message>
        <source>Show windows</source>
        <translation>Показать окна</translation>
    </message>
    <message>
        <source>Open additional window</source>
        <translation>Открыть дополнительное окно</translation>
    </message>
    <message>
        <source>Open lighbox window</source>
        <translation>Открыть окно светового стола</translation>
    </message>
    <message>
        <source>Press 'Enter' key to capture</source>
        <translation>Нажмите «Enter», чтобы снять кадр</translation>
    </message>
    <message>
        <source>Return to normal state</source>
        <translation>Вернуться в обычный режим</translation>
    </message>
    <message>
        <source>Cancel selection</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Select frame</source>
        <translation>Выбрать кадр</translation>
    </message>
    <message>
        <source>Ctrl + Left click</source>
        <translation>Ctrl + щелчок</translation>
    </message>
    <message>
        <source>Select group</source>
        <translation>Выбрать группу</translation>
    </message>
    <message>
        <source>Shift + Left click</source>
        <translation>Shift + щелчок</translation>
    </message>
    <message>
        <source>or</source>
        <translation>или</translation>
    </message>
    <message>
        <source>Middle mouse button + drag</source>
        <translation>средняя кнопка мыши + перетаскивание</translation>
    </message>
    <message>
        <source>Move frame</source>
        <translation>Переместить кадр</translation>
    </message>
    <message>
        <source>Alt + drag</source>
        <translation>Alt + перетаскивание</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message>
        <source>Ctrl + D</source>
        <translation>Ctrl + D</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Недавние проекты</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Сохранить проект</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Сохранить проект как</translation>
    </message>
    <message>
        <source>Clear Settings</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>captured image size</source>
        <translation>размер снятого изображения</translation>
    </message>
    <message>
        <source>current camera resolution</source>
        <translation>текущее разрешение камеры</translation>
    </message>
</context>
</TS>
