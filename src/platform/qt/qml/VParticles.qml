import QtQuick
import QtQuick.Particles

// A burst of small drawn pieces (coins, sparks, confetti). The pieces are items,
// which every renderer can draw. The particle system exists only while a burst
// is in the air: a resting one would keep the screen redrawing.
Item {
    id: root
    property Component piece: Rectangle { width: 18; height: 18; radius: 9; color: Theme.gold }
    property int count: 24
    property real speed: 600
    property int lifeMs: 900

    signal fire()

    function burst() {
        pieces.active = true  // made at once: the loader is not asynchronous
        root.fire()
        settle.restart()
    }

    Loader {
        id: pieces
        anchors.fill: parent
        active: false
        // qmllint disable unqualified
        sourceComponent: Item {
            anchors.fill: parent
            Connections {
                target: root
                function onFire() { emitter.burst(root.count) }
            }
            ParticleSystem { id: particles }
            Emitter {
                id: emitter
                system: particles
                anchors.centerIn: parent
                width: 10
                height: 10
                enabled: false
                lifeSpan: root.lifeMs
                lifeSpanVariation: root.lifeMs / 4
                velocity: AngleDirection { angleVariation: 180; magnitude: root.speed; magnitudeVariation: root.speed / 2 }
                acceleration: PointDirection { y: root.speed }
            }
            ItemParticle {
                system: particles
                delegate: root.piece
                fade: true
            }
        }
        // qmllint enable unqualified
    }
    Timer {
        id: settle
        interval: root.lifeMs * 2
        onTriggered: pieces.active = false
    }
}
