import palette as P
def _stub(g):
    g.circle(128,128,50,fill="#ffffff")
EARNED = {i: (_stub, P.COLLECTIBLE_PALETTES[0][1:5], 0) for i in range(100,106)}
SPECIAL = {i: (_stub, P.COLLECTIBLE_PALETTES[0][1:5], 0) for i in (9000,9001,9002,10001,10002)}
