<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WebCamWindow</name>
    <message>
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Failed to initialize LiveView. Probably your camera does not support this feature</source>
        <translation>Не удалось запустить живой просмотр. Вероятно, ваша камера не поддерживает эту функцию</translation>
    </message>
    <message>
        <source>Camera not present, not connected or not supported. Check hardware connection</source>
        <translation>Камера отсутствует, не подключена или не поддерживается. Проверьте подключение оборудования</translation>
    </message>
    <message>
        <source>No connection with camera</source>
        <translation>Нет связи с камерой</translation>
    </message>
    <message>
        <source>Failed to receive image from camera</source>
        <translation>Не удалось получить снимок с камеры</translation>
    </message>
</context>
</TS>
