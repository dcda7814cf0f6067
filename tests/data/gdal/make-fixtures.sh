#!/bin/sh
# The files GDAL writes from the known data set in the *.csv files here,
# which the map data tests read as files of another program. Made with
# GDAL 3.6.2 (Debian 12 gdal-bin) by running this script in this folder.
set -e
rm -f places.kml places.geojson waypoints.gpx routes.gpx tracks.gpx
ogr2ogr -f KML places.kml places.csv -select name
ogr2ogr -f GeoJSON places.geojson places.csv -select name
ogr2ogr -f GPX waypoints.gpx waypoints.csv -select name -nln waypoints -nlt POINT25D
ogr2ogr -f GPX routes.gpx routes.csv -select name -nln routes -nlt LINESTRING
ogr2ogr -f GPX tracks.gpx tracks.csv -select name -nln tracks -nlt MULTILINESTRING25D
